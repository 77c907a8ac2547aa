#pragma once
// Byte-wise text helpers used to cut paths and play-list lines.
#include <string>

std::string CopyBefore(const std::string& s, char ch);
std::string CopyAfterLast(const std::string& s, char ch);
std::string CopyBeforeLast(const std::string& s, char ch);
std::string ReverseStr(const std::string& s);
