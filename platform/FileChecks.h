#pragma once
// Existence tests on path texts. Wildcards '*' and '?' are allowed in the last
// component, matched case-insensitively like the first-match directory search.
// A file is a regular file (or a link to one): a pipe, a device or a socket on
// a disc or in the settings directory counts as not found, since opening it
// could wait for ever. The tests never open anything.
#include <QString>
#include <string>
#include <vector>

// True when the first entry matching the path is a regular file.
bool FileFound(const std::string& pathText);
// True when the path names an existing folder.
bool FolderFound(const std::string& pathText);
// Names (Windows-1251, no folder) of the regular files matching the pattern's
// last component, sorted by name compared case-insensitively.
std::vector<std::string> FindFiles(const std::string& patternText);

// The same tests on host paths.
bool IsRegularHostFile(const QString& hostPath);
bool IsHostFolder(const QString& hostPath);
