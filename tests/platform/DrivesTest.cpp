#include "platform/Drives.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Drives, MapGivesTheDrivesInLetterOrder) {
    TEnvGuard map("MP3PLAYER_DRIVES",
                  QByteArray("f=/srv/f; e = /srv/e ;junk;c=/x;a=/y;d=/media/cd;e=/dup"));
    const std::vector<TDrive> drives = OpticalDrives();
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0].Letter, 'd');
    EXPECT_EQ(drives[0].Root, QStringLiteral("/media/cd"));
    EXPECT_EQ(drives[1].Letter, 'e');
    EXPECT_EQ(drives[1].Root, QStringLiteral("/srv/e")); // the first mapping of a letter wins
    EXPECT_EQ(drives[2].Letter, 'f');
}

TEST(Drives, AnEmptyMapMeansNoDrives) {
    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray(""));
    EXPECT_TRUE(OpticalDrives().empty());
    EXPECT_TRUE(DriveRoot('d').isEmpty());
}

TEST(Drives, LetterCIsTheSettingsDirectory) {
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", QByteArray("/tmp/settings-here"));
    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray("d=/media/cd"));
    EXPECT_EQ(DriveRoot('c'), QStringLiteral("/tmp/settings-here"));
    EXPECT_EQ(DriveRoot('C'), QStringLiteral("/tmp/settings-here"));
    EXPECT_EQ(DriveRoot('D'), QStringLiteral("/media/cd"));
    EXPECT_TRUE(DriveRoot('q').isEmpty());
}

TEST(Drives, SettingsDirectoryPrecedence) {
    {
        TEnvGuard own("MP3PLAYER_CONFIG_DIR", QByteArray("/a/own"));
        TEnvGuard xdg("XDG_CONFIG_HOME", QByteArray("/b/xdg"));
        EXPECT_EQ(SettingsDir(), QStringLiteral("/a/own"));
    }
    {
        TEnvGuard own("MP3PLAYER_CONFIG_DIR", std::nullopt);
        TEnvGuard xdg("XDG_CONFIG_HOME", QByteArray("/b/xdg"));
        EXPECT_EQ(SettingsDir(), QStringLiteral("/b/xdg/Velmor"));
    }
    {
        TEnvGuard own("MP3PLAYER_CONFIG_DIR", std::nullopt);
        TEnvGuard xdg("XDG_CONFIG_HOME", std::nullopt);
        TEnvGuard home("HOME", QByteArray("/home/listener"));
        EXPECT_EQ(SettingsDir(), QStringLiteral("/home/listener/.config/Velmor"));
    }
}

TEST(Drives, DetectedDrivesAreLetteredFromD) {
    // Whatever this machine has: consecutive letters from d, and a drive
    // without a medium has a root that does not exist.
    TEnvGuard map("MP3PLAYER_DRIVES", std::nullopt);
    char expected = 'd';
    for (const TDrive& d : OpticalDrives()) {
        EXPECT_EQ(d.Letter, expected++);
        EXPECT_FALSE(d.Root.isEmpty());
    }
}
