// A volume's bookmarks file, from any bytes: it reads as bookmarks or as
// none, never with harm; what reads is in order of place, and written and
// read again it is the same file, so a write never changes what the listener
// had.
#include "core/Bookmarks.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    int badLine = -1;
    const std::optional<std::vector<TBookmark>> read = ParseBookmarksFile(bytes, &badLine);
    if (!read) {
        FUZZ_CHECK(badLine >= 0);
        return 0;
    }
    FUZZ_CHECK(std::is_sorted(read->begin(), read->end(), BookmarkBefore));
    for (const TBookmark& b : *read) {
        FUZZ_CHECK(b.Track >= 0 && b.Position >= 0 && b.Made.isValid());
        FUZZ_CHECK(b.Note == BookmarkNote(b.Note));
    }
    const std::string written = BookmarksFileText(*read);
    const std::optional<std::vector<TBookmark>> again = ParseBookmarksFile(written);
    FUZZ_CHECK(again && again->size() == read->size());
    FUZZ_CHECK(BookmarksFileText(*again) == written);
    return 0;
}
