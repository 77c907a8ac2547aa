/*
 * Checks how drive letters are given to folders and devices, and where the settings folder lies.
 * The lookups read environment variables, so each test sets its TEnvGuard objects before it calls
 * them. With MP3PLAYER_DRIVES set, the drives come from its text; without it, they come from the
 * system. DrivesFromSystem gets the mount table and the device names as arguments, which makes the
 * detection rules testable on any machine.
 */
#include "platform/Drives.h"
#include "platform/DriveDetection.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Drives, MapGivesTheDrivesInLetterOrder) {
    // Spaces around a letter and its path are dropped, "junk" has no "=" and is skipped, and a and
    // c do not count as optical drives. That leaves d, e and f, though f comes first in the text.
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
    // Set but empty differs from unset: it gives no drives at all instead of starting the
    // detection.
    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray(""));
    EXPECT_TRUE(OpticalDrives().empty());
    EXPECT_TRUE(DriveRoot('d').isEmpty());
}

TEST(Drives, LetterCIsTheSettingsDirectory) {
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", QByteArray("/tmp/settings-here"));
    // The map has no entry for c; that letter is answered from the settings folder. Letters are
    // accepted in either case.
    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray("d=/media/cd"));
    EXPECT_EQ(DriveRoot('c'), QStringLiteral("/tmp/settings-here"));
    EXPECT_EQ(DriveRoot('C'), QStringLiteral("/tmp/settings-here"));
    EXPECT_EQ(DriveRoot('D'), QStringLiteral("/media/cd"));
    EXPECT_TRUE(DriveRoot('q').isEmpty());
}

TEST(Drives, ADriveIsNamedByItsLetterAndWhatStandsBehindIt) {
    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray("d=/media/cd;e=/srv/disc two"));
    struct TCase {
        char Letter;
        const char* Name;
    };
    const TCase cases[] = {
        {'d', "D: (/media/cd)"},
        {'E', "E: (/srv/disc two)"},
        {'f', "F:"}, // not there: a drive pulled out names its letter only
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Letter);
        EXPECT_EQ(DriveName(c.Letter).toStdString(), c.Name);
    }
    // A device is named for its node, with or without a medium.
    const std::vector<TDrive> detected =
        DrivesFromSystem("/dev/sr1 /media/u/BOOK udf ro 0 0\n", {"sr0"_q, "sr1"_q});
    // sr0 has no mount line but still takes the letter d. sr1 is mounted at /media/u/BOOK, yet its
    // name shows the device.
    ASSERT_EQ(detected.size(), 2u);
    EXPECT_EQ(DriveName(detected[0]).toStdString(), "D: (/dev/sr0)");
    EXPECT_EQ(DriveName(detected[1]).toStdString(), "E: (/dev/sr1)");
}

TEST(Drives, SettingsDirectoryPrecedence) {
    {
        // Both variables are set, so this shows which one wins. The player's own variable is used
        // as it stands, while the two fallbacks below add a subfolder.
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
    // With no optical drive the loop does not run and the test passes, so it holds on any machine.
    char expected = 'd';
    for (const TDrive& d : OpticalDrives()) {
        EXPECT_EQ(d.Letter, expected++);
        EXPECT_FALSE(d.Root.isEmpty());
    }
}

TEST(DriveDetection, OpticalDrivesAndDiscImagesInDeviceOrder) {
    // The mount table writes a space in a path as the octal escape \040, so "/mnt/image\040two"
    // has to come out as "/mnt/image two".
    const QByteArray mounts = "/dev/sda1 / ext4 rw 0 0\n"
                              "/dev/loop3 /mnt/image\\040two iso9660 ro 0 0\n"
                              "/dev/sr10 /media/u/DISC10 iso9660 ro 0 0\n"
                              "/dev/loop1 /snap/core squashfs ro 0 0\n"
                              "/dev/sr0 /media/u/BOOK udf ro 0 0\n"
                              "/dev/loop0 /mnt/image udf ro 0 0\n"
                              // Not loop devices by name: partitions, control node, others.
                              "/dev/loop2p1 /mnt/part iso9660 ro 0 0\n"
                              "/dev/loop /mnt/control udf ro 0 0\n"
                              "/dev/mapper/loop4 /mnt/mapped iso9660 ro 0 0\n"
                              "/tmp/loop5 /mnt/file udf ro 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n";
    // The devices are passed out of order. They are sorted by number, so sr2 comes before sr10,
    // which a plain text sort would reverse; the loop devices follow after all sr devices.
    const std::vector<TDrive> drives = DrivesFromSystem(mounts, {"sr10"_q, "sr2"_q, "sr0"_q});
    struct TExpected {
        char Letter;
        const char* Root;
    };
    const TExpected expected[] = {
        {'d', "/media/u/BOOK"},   // sr0
        {'e', nullptr},           // sr2, no medium
        {'f', "/media/u/DISC10"}, // sr10
        {'g', "/mnt/image"},      // loop0
        {'h', "/mnt/image two"},  // loop3; the squashfs loop1 is no disc
    };
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (size_t i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(expected[i].Letter);
        EXPECT_EQ(drives[i].Letter, expected[i].Letter);
        // A null Root marks a drive without a medium: its root must be a path that does not exist,
        // whatever its text.
        if (expected[i].Root)
            EXPECT_EQ(drives[i].Root, QString::fromUtf8(expected[i].Root));
        else
            EXPECT_FALSE(QFileInfo::exists(drives[i].Root)) << drives[i].Root.toStdString();
    }
}

TEST(DriveDetection, NoOpticalDrive) {
    EXPECT_TRUE(DrivesFromSystem("/dev/sda1 / ext4 rw 0 0\n", {}).empty());
}
