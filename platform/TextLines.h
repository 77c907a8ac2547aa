#pragma once
// A text file as lines: the INI files and the collection tool's description
// files are read the same way.
#include <string>
#include <vector>

struct TTextLines {
    bool Bom = false;               // the text began with a UTF-8 byte order mark
    std::vector<std::string> Lines; // without their line ends
};

// What a carriage return not followed by a line feed is.
enum class TLoneCr {
    EndsLine,   // as the Windows INI functions read: CR, LF and CR LF all end a line
    StaysInLine // only LF and CR LF end a line; the reader decides about the CR
};

// Splits the bytes into lines; the byte order mark, when there, is dropped.
TTextLines SplitTextLines(std::string bytes, TLoneCr loneCr = TLoneCr::EndsLine);
