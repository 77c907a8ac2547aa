// The names of the files the player keeps for each volume.
#include "core/VolumeFiles.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "tests/common/EnvGuard.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VolumeFilesTest, NamesOneFilePerVolumeAndKindInTheSettingsFolder) {
    QTemporaryDir dir;
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    const QString folder = dir.path() + QStringLiteral("/volumes/");
    // Slashes are escaped, so a key cannot lead out of the folder, and so is a leading dot. Bytes
    // outside ASCII are escaped one by one, while spaces stay as they are.
    struct {
        const char* Key;
        const char* Name;
    } cases[] = {
        {"Book Volume2", "Book Volume2.bookmarks"},
        {"../up/Vol", "%2E.%2Fup%2FVol.bookmarks"},
        {"a:b*c", "a%3Ab%2Ac.bookmarks"},
        {"\xCA\xED\xE8\xE3\xE0 1", "%CA%ED%E8%E3%E0 1.bookmarks"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeFile(c.Key, "bookmarks"), folder + QString::fromLatin1(c.Name)) << c.Key;
    // The test never makes this folder, so VolumeFile must have created it.
    EXPECT_TRUE(QDir(folder).exists());
    // A slash turns into %2F, so if the percent sign were left alone both keys would end in the
    // same file.
    EXPECT_NE(VolumeFile("a/b", "x"), VolumeFile("a%2Fb", "x")) << "an escape is escaped too";
}

TEST(VolumeFilesTest, OnlyALoadedVolumeWithAKnownSettingsNameHasFiles) {
    QTemporaryDir dir;
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    TSessionScope session;
    EXPECT_FALSE(LoadedVolumeFile("listened")) << "nothing loaded";
    // The loaded flag is needed as well as the two names, which are joined by a space into "Book
    // Volume2".
    session->SetCatalogLoaded(true);
    session->IniFileName = "Book";
    session->VolumeSection = "Volume2";
    EXPECT_EQ(LoadedVolumeFile("listened"),
              dir.path() + QStringLiteral("/volumes/Book Volume2.listened"));
    session->IniFileName = kErrorText;
    EXPECT_FALSE(LoadedVolumeFile("listened")) << "settings file name unknown";
}
} // namespace
