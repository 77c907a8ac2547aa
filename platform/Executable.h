#pragma once
// The executable as it was started: argv[0] made absolute, links not followed.
#include <QString>
#include <string>

void SetExecutablePath(const char* argv0);
// Path text of the executable's folder with its trailing '\' ("\opt\player\").
std::string ExecutableFolder();
// Last component of the executable's path ("mp3player").
std::string ExecutableName();
// True when the root of the drive holds a file named like the executable,
// compared case-insensitively, or that name with ".exe" appended.
bool DiscMarkerPresent(char driveLetter);
// The same for the drive whose root is this host folder.
bool DiscMarkerPresentIn(const QString& root);
// How many times a drive's root was read for another spelling of the marker
// (a reading is reused while the folder is unchanged).
int DiscRootListings();
