#pragma once
// Existence tests on path texts. Wildcards '*' and '?' are allowed in the last
// component, matched case-insensitively like the first-match directory search.
#include <string>
#include <vector>

// True when the first entry matching the path is not a directory.
bool FileFound(const std::string& pathText);
// True when the path names an existing folder.
bool FolderFound(const std::string& pathText);
// Names (Windows-1251, no folder) of the files, not folders, matching the
// pattern's last component, sorted by name compared case-insensitively.
std::vector<std::string> FindFiles(const std::string& patternText);
