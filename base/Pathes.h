#pragma once
// The content locator: collection files next to the executable first, on the
// collection disc second. Answers are path texts with lower-case drive
// letters; an empty text means found in neither place. Nothing is cached.
#include <string>

std::string GetCDDrives();
bool DiscInserted();
std::string DiscDrive();
std::string LocateFile(const std::string& name);
std::string LocateInFolder(const std::string& folder, const std::string& name);
std::string LocateFolder(const std::string& name);
