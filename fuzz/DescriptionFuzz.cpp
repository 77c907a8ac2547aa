// The collection tool's catalog description: any text parses to records or
// is refused with its line's number, and the description of the records
// parses back to the same records.
#include "fuzz/FuzzSupport.h"
#include "tools/CatalogDescription.h"

#include <bit>
#include <cstdint>

namespace {
bool SameRecords(const std::vector<TTrackRecord>& a, const std::vector<TTrackRecord>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].GroupNo != b[i].GroupNo || a[i].GroupName != b[i].GroupName ||
            a[i].RecNo != b[i].RecNo || a[i].Title != b[i].Title ||
            a[i].MediaPath != b[i].MediaPath ||
            std::bit_cast<uint64_t>(a[i].StartPos) != std::bit_cast<uint64_t>(b[i].StartPos) ||
            std::bit_cast<uint64_t>(a[i].EndPos) != std::bit_cast<uint64_t>(b[i].EndPos))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TTrackRecord> records;
    try {
        records = ParseDescription(FuzzBytes(data, size));
    } catch (const EDescriptionError& e) {
        FUZZ_CHECK(e.Line() >= 1);
        FUZZ_CHECK(std::string(e.what()).rfind("line " + std::to_string(e.Line()) + ": ", 0) == 0);
        return 0;
    }
    const std::string described = DescribeCatalog(records);
    std::vector<TTrackRecord> again;
    try {
        again = ParseDescription(described);
    } catch (const EDescriptionError& e) {
        FUZZ_CHECK(!"a description the tool wrote is refused");
    }
    FUZZ_CHECK(SameRecords(records, again));
    return 0;
}
