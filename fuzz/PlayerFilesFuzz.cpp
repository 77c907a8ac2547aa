// The player's own files of the settings directory that the listener's runs
// write: the listened marks of a volume and the recent collections. Any text
// reads without harm, and what is written from what was read reads back the
// same. The first input byte picks the file ('R' the recent list, else the
// marks), the rest is its text.
#include "base/Catalog.h"
#include "core/ListenedMarks.h"
#include "core/RecentCollections.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

std::vector<TTrackRecord> Tracks() {
    std::vector<TTrackRecord> tracks;
    for (int i = 0; i < 8; ++i) {
        TTrackRecord r;
        r.MediaPath = "B\\" + std::to_string(i / 2);
        r.StartPos = (i % 2) * 60.5; // two segments a file
        tracks.push_back(r);
    }
    // What a garbled catalog may hold.
    tracks[6].StartPos = std::nan("");
    tracks[7].StartPos = 1e300;
    return tracks;
}

bool Same(const TRecentCollection& a, const TRecentCollection& b) {
    return a.SameAs(b) && a.Title == b.Title && a.Track == b.Track &&
           a.TrackTitle == b.TrackTitle && std::abs(a.Position - b.Position) < 0.001;
}

void ListenedMarks(const std::string& text) {
    const std::vector<TTrackRecord> tracks = Tracks();
    const std::optional<std::set<int32_t>> marks = ParseListenedFile(text, tracks);
    if (!marks)
        return;
    for (const int32_t m : *marks)
        FUZZ_CHECK(m >= 0 && size_t(m) < tracks.size());
    FUZZ_CHECK(ParseListenedFile(ListenedFileText(*marks, tracks), tracks) == marks);
}

void RecentCollections(const std::string& text) {
    const std::vector<TRecentCollection> read = TRecentCollections::Parse(text);
    FUZZ_CHECK(read.size() <= kRecentCollectionsKept);
    TRecentCollections list;
    for (auto e = read.rbegin(); e != read.rend(); ++e)
        list.Opened(*e);
    const std::vector<TRecentCollection> back = TRecentCollections::Parse(list.Text());
    FUZZ_CHECK(back.size() == list.Entries().size());
    for (size_t i = 0; i < back.size(); ++i)
        FUZZ_CHECK(Same(back[i], list.Entries()[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string text = FuzzBytes(data + 1, size - 1);
    if (data[0] == 'R')
        RecentCollections(text);
    else
        ListenedMarks(text);
    return 0;
}
