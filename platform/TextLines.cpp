#include "platform/TextLines.h"

namespace {
const std::string kUtf8Bom = "\xEF\xBB\xBF";
} // namespace

TTextLines SplitTextLines(std::string bytes) {
    TTextLines text;
    if (bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
        text.Bom = true;
        bytes.erase(0, kUtf8Bom.size());
    }
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text.Lines.push_back(std::move(line));
        start = end + 1;
    }
    return text;
}
