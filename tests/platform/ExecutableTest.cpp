#include "platform/Executable.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Executable, FolderAndNameAreThoseItWasStartedAs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A link named like a disc's player: the link's own folder and name count.
    QDir().mkpath(dir.path() + QStringLiteral("/real"));
    QDir().mkpath(dir.path() + QStringLiteral("/copy"));
    WriteHostFile(dir.path() + QStringLiteral("/real/mp3player"), "binary");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/real/mp3player"),
                            dir.path() + QStringLiteral("/copy/Player")));
    const QString link = dir.path() + QStringLiteral("/copy/sub/../Player");
    SetExecutablePath(link.toUtf8().constData());
    std::string folder = (dir.path() + QStringLiteral("/copy/")).toStdString();
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(ExecutableFolder(), folder);
    EXPECT_EQ(ExecutableName(), "Player");
}

TEST(Executable, RelativeStartIsMadeAbsolute) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    SetExecutablePath("./bin/mp3player");
    QDir::setCurrent(old);
    std::string folder = (QDir(dir.path()).canonicalPath() + QStringLiteral("/bin/")).toStdString();
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(ExecutableFolder(), folder);
    EXPECT_EQ(ExecutableName(), "mp3player");
}

TEST(Executable, DiscMarkerIgnoresCaseAndAcceptsExe) {
    QTemporaryDir d, e, f, g;
    ASSERT_TRUE(d.isValid() && e.isValid() && f.isValid() && g.isValid());
    WriteHostFile(d.path() + QStringLiteral("/MP3PLAYER"), "x");
    WriteHostFile(e.path() + QStringLiteral("/mp3player.EXE"), "x");
    WriteHostFile(f.path() + QStringLiteral("/mp3player.bin"), "x");
    QDir().mkpath(g.path() + QStringLiteral("/mp3player")); // a folder is no marker
    TEnvGuard map("MP3PLAYER_DRIVES", ("d="_q + d.path() + ";e="_q + e.path() + ";f="_q + f.path() +
                                       ";g="_q + g.path() + ";h=/no/such/folder"_q)
                                          .toUtf8());
    SetExecutablePath("/opt/player/mp3player");
    EXPECT_TRUE(DiscMarkerPresent('d'));
    EXPECT_TRUE(DiscMarkerPresent('e'));
    EXPECT_FALSE(DiscMarkerPresent('f'));
    EXPECT_FALSE(DiscMarkerPresent('g'));
    EXPECT_FALSE(DiscMarkerPresent('h'));
    EXPECT_FALSE(DiscMarkerPresent('k'));
}
