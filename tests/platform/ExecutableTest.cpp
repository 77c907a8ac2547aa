/*
 * Checks what the player knows of its own program file and how it recognises its disc.
 * SetExecutablePath stores the path the program was started with, for the whole process, and
 * ExecutableFolder, ExecutableName and the marker search all answer from it, so each test sets it
 * first. The marker is a file in a drive's root with the executable's name. The answer for a root
 * is remembered until its modification time or the name changes, and DiscRootListings counts the
 * real readings.
 */
#include "platform/Executable.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(Executable, FolderAndNameAreThoseItWasStartedAs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A link named like a disc's player: the link's own folder and name count.
    QDir().mkpath(dir.path() + QStringLiteral("/real"));
    QDir().mkpath(dir.path() + QStringLiteral("/copy"));
    WriteHostFile(dir.path() + QStringLiteral("/real/mp3player"), "binary");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/real/mp3player"),
                            dir.path() + QStringLiteral("/copy/Player")));
    // The folder sub does not exist, so the ".." has to be resolved in the text of the path and
    // not by the file system.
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
    // The old folder is back before the result is asked for, so the path must have been made
    // absolute within SetExecutablePath.
    QDir::setCurrent(old);
    // The system reports the current folder with its links resolved, so the expected path needs
    // the canonical form in case the temporary folder lies behind a link.
    std::string folder = (QDir(dir.path()).canonicalPath() + QStringLiteral("/bin/")).toStdString();
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(ExecutableFolder(), folder);
    EXPECT_EQ(ExecutableName(), "mp3player");
}

// Sets a folder's modification time a minute back, as a disc's folder has it.
void MakeOld(const QString& folder) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{now.tv_sec - 60, 0}, {now.tv_sec - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

TEST(Executable, ARootWithoutTheMarkerIsReadAgainOnlyWhenItChanges) {
    QTemporaryDir disc, fresh;
    ASSERT_TRUE(disc.isValid() && fresh.isValid());
    SetExecutablePath("/opt/player/mp3player");
    WriteHostFile(disc.path() + QStringLiteral("/README.TXT"), "x");
    MakeOld(disc.path());
    // The counter runs on for the whole process, so only differences from this value are compared.
    const int before = DiscRootListings();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(DiscMarkerPresentIn(disc.path()));
    EXPECT_EQ(DiscRootListings() - before, 1) << "an unchanged folder is read once";

    // The marker in another spelling comes, then goes: each change is seen.
    WriteHostFile(disc.path() + QStringLiteral("/MP3PLAYER.EXE"), "x");
    EXPECT_TRUE(DiscMarkerPresentIn(disc.path()));
    MakeOld(disc.path());
    EXPECT_TRUE(DiscMarkerPresentIn(disc.path()));
    EXPECT_TRUE(DiscMarkerPresentIn(disc.path()));
    ASSERT_TRUE(QFile::remove(disc.path() + QStringLiteral("/MP3PLAYER.EXE")));
    EXPECT_FALSE(DiscMarkerPresentIn(disc.path()));
    // One reading for the first five looks, one after the marker was written, one after MakeOld
    // changed the time, none for the repeated look, and one after the removal: 4 in all.
    EXPECT_EQ(DiscRootListings() - before, 4);

    // Another executable name is another question.
    MakeOld(disc.path());
    EXPECT_FALSE(DiscMarkerPresentIn(disc.path()));
    // README.TXT has been in the folder all along and becomes the marker under this name. The "no"
    // just remembered for mp3player must not be given again, although the folder is unchanged.
    SetExecutablePath("/opt/player/readme.txt");
    EXPECT_TRUE(DiscMarkerPresentIn(disc.path()));
    SetExecutablePath("/opt/player/mp3player");

    // A folder changed just now may change again unseen within the same tick
    // of the file system's clock: it is read at every look.
    const int beforeFresh = DiscRootListings();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(DiscMarkerPresentIn(fresh.path()));
    EXPECT_EQ(DiscRootListings() - beforeFresh, 3);
}

TEST(Executable, DiscMarkerIgnoresCaseAndAcceptsExe) {
    QTemporaryDir d, e, f, g;
    ASSERT_TRUE(d.isValid() && e.isValid() && f.isValid() && g.isValid());
    WriteHostFile(d.path() + QStringLiteral("/MP3PLAYER"), "x");
    WriteHostFile(e.path() + QStringLiteral("/mp3player.EXE"), "x");
    WriteHostFile(f.path() + QStringLiteral("/mp3player.bin"), "x");
    QDir().mkpath(g.path() + QStringLiteral("/mp3player")); // a folder is no marker
    // One folder for each spelling, so no file can answer for another. The letter h leads to a
    // missing folder and k is not in the map; both give false and no error.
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
