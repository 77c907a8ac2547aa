#pragma once
// A text file as lines: the INI files and the collection tool's description
// files are read the same way.
#include <string>
#include <vector>

struct TTextLines {
    bool Bom = false;               // the text began with a UTF-8 byte order mark
    std::vector<std::string> Lines; // without their line ends (LF or CR LF)
};

// Splits the bytes into lines; the byte order mark, when there, is dropped.
TTextLines SplitTextLines(std::string bytes);
