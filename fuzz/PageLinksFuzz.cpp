// The link rules of the pages: whatever a page links to, the target is a
// path text below a root ("d:" or the host root), with no "." or ".." left,
// and it resolves the same way a second time. The input is the current
// page's path text, the byte 0x01, and the link as written (UTF-8).
#include "fuzz/FuzzSupport.h"
#include "info/PageLinks.h"

#include <cctype>

namespace {

void CheckPathText(const std::string& path) {
    if (path.empty())
        return;
    FUZZ_CHECK(NormalizePathText(path) == path);
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        FUZZ_CHECK(part != ".." && part != ".");
        // A drive stands alone as the first part: "d:..\x" is taken from d's root.
        if (first && part.size() > 2 && part[1] == ':')
            FUZZ_CHECK(!std::isalpha(static_cast<unsigned char>(part[0])));
        first = false;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    const size_t cut = bytes.find('\x01');
    const std::string current =
        cut == std::string::npos ? "d:\\HTML\\Start.htm" : bytes.substr(0, cut);
    const QString href =
        QString::fromUtf8(cut == std::string::npos ? bytes : bytes.substr(cut + 1));

    const std::string normal = NormalizePathText(current);
    FUZZ_CHECK(NormalizePathText(normal) == normal);
    const TPageLink link = ResolvePageLink(normal, href);
    if (link.Kind == TLinkKind::Page || link.Kind == TLinkKind::Picture) {
        FUZZ_CHECK(!link.File.empty());
        CheckPathText(link.File);
    }
    if (link.Kind == TLinkKind::Anchor)
        FUZZ_CHECK(!link.File.empty());
    CheckPathText(ResolvePageResource(normal, href));
    return 0;
}
