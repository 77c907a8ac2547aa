#pragma once
// mp3collection make-demo: builds the demo collection. args are the words
// after "make-demo" (the target folder); the result is the exit code.
#include <string>
#include <vector>

int MakeDemo(const std::vector<std::string>& args);
