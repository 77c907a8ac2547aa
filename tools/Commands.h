#pragma once
// The collection tool's commands; main() only hands them its arguments.
#include <ostream>
#include <string>
#include <vector>

// args without the program name; output and errors go to the streams given.
// Exit codes: 0 done, 1 the check found missing files or a command failed,
// 2 wrong usage.
int RunCollectionTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
