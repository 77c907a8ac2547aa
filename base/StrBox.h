#pragma once
// Byte-wise text helpers used to cut paths and play-list lines. Path texts
// use '\' between their parts.
#include <string>

std::string CopyBefore(const std::string& s, char ch);
std::string CopyAfterLast(const std::string& s, char ch);
std::string CopyBeforeLast(const std::string& s, char ch);
std::string ReverseStr(const std::string& s);

// The folder part of a path text, before its last '\'; empty when it has none.
std::string FolderPart(const std::string& pathText);
// The file-name part of a path text, after its last '\'; the whole text when
// it has none.
std::string FileNamePart(const std::string& pathText);
