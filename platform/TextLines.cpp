/*
 * Cuts a text held in memory into lines in one pass, once a leading byte order mark is off; the
 * mode decides which bytes end the search. Blank lines are kept, but a final line end adds no
 * empty line after itself.
 */
#include "platform/TextLines.h"

namespace {
const std::string kUtf8Bom = "\xEF\xBB\xBF";
} // namespace

TTextLines SplitTextLines(std::string bytes, TLoneCr loneCr) {
    TTextLines text;
    if (bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
        text.Bom = true;
        bytes.erase(0, kUtf8Bom.size());
    }
    const char* const ends = loneCr == TLoneCr::EndsLine ? "\r\n" : "\n";
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of(ends, start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (loneCr == TLoneCr::StaysInLine && !line.empty() && line.back() == '\r')
            line.pop_back(); // the CR of a CR LF
        // A CR LF is one line end.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        text.Lines.push_back(std::move(line));
        // For "a\r\nb" the search stops at 1, the pair moves the end to 2, and "b" starts at 3.
        start = end + 1;
    }
    return text;
}
