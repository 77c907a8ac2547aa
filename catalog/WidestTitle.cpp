#include "catalog/WidestTitle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <unordered_set>

namespace {

constexpr int64_t kUnbounded = std::numeric_limits<int64_t>::max();

// Layout widths are rounded to whole pixels half up, so a bound in 1/64
// pixel rounds the same way and stays a bound.
int64_t PixelsOf(int64_t sixtyFourths) {
    return (sixtyFourths + 32) >> 6;
}

} // namespace

TTitleBounds::TTitleBounds(const std::vector<const std::string*>& titles, const TTitleFont& font) {
    const bool byScript = font.Script && font.ScriptPairExcess;
    if (byScript)
        for (unsigned c = 0; c < 256; ++c) {
            const int script = font.Script(static_cast<unsigned char>(c));
            ScriptBit_[c] = script <= 0 ? 0 : 1u << std::min(script, kTitleScripts + 1);
        }
    // The font is asked only about the characters and pairs that occur, and
    // about a script's pairs only when a title of that script alone has them.
    std::array<std::vector<uint8_t>, kTitleScripts + 1> pairSeen;
    std::array<bool, 256> seen{};
    for (const std::string* title : titles) {
        if (title->empty())
            continue;
        const int table = TableOf(*title);
        std::vector<uint8_t>& pairs = pairSeen[static_cast<size_t>(table)];
        if (pairs.empty())
            pairs.assign(256 * 256, 0);
        auto prev = static_cast<unsigned char>((*title)[0]);
        seen[prev] = true;
        for (size_t i = 1; i < title->size(); ++i) {
            const auto c = static_cast<unsigned char>((*title)[i]);
            pairs[prev << 8 | c] = 1;
            seen[c] = true;
            prev = c;
        }
    }
    for (unsigned c = 0; c < 256; ++c) {
        if (!seen[c])
            continue;
        const auto ch = static_cast<unsigned char>(c);
        NotAdditive_[c] = !font.Additive(ch);
        if (!NotAdditive_[c])
            Advance_[c] = font.Advance(ch);
    }
    for (int table = 0; table <= kTitleScripts; ++table) {
        const std::vector<uint8_t>& pairs = pairSeen[static_cast<size_t>(table)];
        if (pairs.empty())
            continue;
        std::vector<int32_t>& excessOf = PairExcess_[static_cast<size_t>(table)];
        excessOf.assign(256 * 256, 0);
        for (unsigned p = 0; p < 256 * 256; ++p) {
            if (!pairs[p] || NotAdditive_[p >> 8] || NotAdditive_[p & 0xFF])
                continue;
            const auto first = static_cast<unsigned char>(p >> 8);
            const auto second = static_cast<unsigned char>(p & 0xFF);
            const int64_t excess = table == 0 ? font.PairExcess(first, second)
                                              : font.ScriptPairExcess(first, second, table);
            if (excess > std::numeric_limits<int32_t>::max() ||
                excess < std::numeric_limits<int32_t>::min())
                NotAdditive_[first] = 1; // beyond any table: its titles are measured
            else
                excessOf[p] = static_cast<int32_t>(excess);
        }
    }
}

int TTitleBounds::TableOf(const std::string& title) const {
    // One bit per script met; no branch per character, titles are many.
    unsigned scripts = 0;
    for (const char ch : title)
        scripts |= ScriptBit_[static_cast<unsigned char>(ch)];
    if (scripts == 0 || (scripts & (scripts - 1)) != 0 || scripts > (1u << kTitleScripts))
        return 0; // none, several, or one without its own table
    return std::countr_zero(scripts);
}

int64_t TTitleBounds::Bound(const std::string& title) const {
    if (title.empty())
        return 0;
    const std::vector<int32_t>& excessOf = PairExcess_[static_cast<size_t>(TableOf(title))];
    if (excessOf.empty())
        return kUnbounded; // a title the tables were not made for
    auto prev = static_cast<unsigned char>(title[0]);
    int64_t sum = Advance_[prev];
    unsigned notAdditive = NotAdditive_[prev];
    for (size_t i = 1; i < title.size(); ++i) {
        const auto c = static_cast<unsigned char>(title[i]);
        notAdditive |= NotAdditive_[c];
        sum += Advance_[c] + excessOf[prev << 8 | c]; // no branch: pairs come in any order
        prev = c;
    }
    return notAdditive ? kUnbounded : PixelsOf(sum);
}

TWidestTitle WidestTitle(const std::vector<const std::string*>& titles, const TTitleFont& font) {
    TWidestTitle result;
    const TTitleBounds bounds(titles, font);

    struct TCandidate {
        int64_t Bound;
        const std::string* Title;
        bool operator<(const TCandidate& o) const { return Bound < o.Bound; }
    };
    std::vector<TCandidate> heap;
    heap.reserve(titles.size());
    for (const std::string* title : titles)
        if (!title->empty()) // an empty title is 0 wide
            heap.push_back({bounds.Bound(*title), title});
    std::make_heap(heap.begin(), heap.end());

    // Titles repeat across books ("Chapter 1"); each text is measured once.
    std::unordered_set<std::string> measured;
    while (!heap.empty() && heap.front().Bound > result.Width) {
        std::pop_heap(heap.begin(), heap.end());
        const TCandidate next = heap.back();
        heap.pop_back();
        if (!measured.insert(*next.Title).second)
            continue;
        const int width = font.Width(*next.Title);
        ++result.Measured;
        result.Width = std::max(result.Width, width);
        if (width > next.Bound) {
            // The font widened a title past what its characters allow: the
            // tables are no bound for it, so the rest is measured one by one.
            result.BoundHeld = false;
            for (const TCandidate& c : heap)
                if (measured.insert(*c.Title).second) {
                    result.Width = std::max(result.Width, font.Width(*c.Title));
                    ++result.Measured;
                }
            break;
        }
    }
    return result;
}
