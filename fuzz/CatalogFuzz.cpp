// The catalog file Data\All.dat: decoding any bytes gives whole records only,
// and the records written back decode to the same records.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "fuzz/FuzzSupport.h"

#include <bit>
#include <cstdint>

namespace {
// The file's bytes come back, so a NaN equals itself and -0 is not +0.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    const std::vector<TTrackRecord> records = DecodeCatalog(bytes);
    FUZZ_CHECK(records.size() <= bytes.size() / kTrackRecordSize);
    const std::string written = EncodeCatalog(records);
    FUZZ_CHECK(written.size() == records.size() * kTrackRecordSize);
    const std::vector<TTrackRecord> again = DecodeCatalog(written);
    FUZZ_CHECK(again.size() == records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TTrackRecord &a = records[i], &b = again[i];
        FUZZ_CHECK(a.GroupNo == b.GroupNo && a.GroupName == b.GroupName && a.RecNo == b.RecNo);
        FUZZ_CHECK(a.Title == b.Title && a.MediaPath == b.MediaPath);
        FUZZ_CHECK(SameBits(a.StartPos, b.StartPos) && SameBits(a.EndPos, b.EndPos));
    }
    // The group ordinals of the loaded records (the notes' marks) are read for any data.
    Session().Tracks = records;
    for (size_t i = 0; i < Session().Tracks.size(); ++i)
        (void)GroupOrdinal(static_cast<int32_t>(i));
    Session().Tracks.clear();
    return 0;
}
