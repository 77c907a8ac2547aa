#pragma once
// The drive map: letter c is the settings directory; the optical drives of the
// machine (or the folders of MP3PLAYER_DRIVES) get d, e, ... in device order.
// Every call looks at the system again (the mount table, read anew after each
// mount or unmount, and the optical devices).
#include <QString>
#include <vector>

struct TDrive {
    char Letter;  // lower case
    QString Root; // host folder of the drive's root; may not exist (no medium)
    // The block device ("/dev/sr0", "/dev/loop3"); empty for a mapped folder.
    QString Device = {};
};

// The CD-ROM drives, in letter order.
std::vector<TDrive> OpticalDrives();

// Host folder of a drive letter (either case); empty when the letter is not mapped.
QString DriveRoot(char letter);

// How the listener is told of a drive: its letter with what stands behind it
// now, "D: (/dev/sr0)" for a device, "D: (/media/cd)" for a mapped folder, and
// the letter alone, "D:", for a drive that is not there (a USB drive pulled).
QString DriveName(const TDrive& drive);
QString DriveName(char letter);

// $MP3PLAYER_CONFIG_DIR, else $XDG_CONFIG_HOME/Velmor, else ~/.config/Velmor.
QString SettingsDir();
