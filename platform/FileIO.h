#pragma once
// Whole-file reads and atomic writes on path texts; failures raise
// EInOutError naming the file.
#include <string>

std::string ReadWholeFile(const std::string& pathText);
// Writes beside the file, then renames over it: a crash or a full disk never
// leaves half a file, and the previous file stays intact on failure.
void WriteFileAtomically(const std::string& pathText, const std::string& bytes);
// How messages name a file: its host path, or the path text when its drive
// has no medium or no mapping.
std::string NameForMessages(const std::string& pathText);
