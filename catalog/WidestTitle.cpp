#include "catalog/WidestTitle.h"

#include <algorithm>
#include <array>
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
    if (font.Script && font.ScriptPairExcess)
        for (unsigned c = 0; c < 256; ++c)
            Script_[c] = static_cast<uint8_t>(
                std::clamp(font.Script(static_cast<unsigned char>(c)), 0, kTitleScripts + 1));
    // The font is asked only about the characters that occur, and about a
    // pair only in the scripts whose pieces hold it.
    std::vector<uint8_t> pairSeen((kTitleScripts + 1) * 256 * 256, 0);
    std::array<bool, kTitleScripts + 1> tableSeen{};
    std::array<bool, 256> seen{};
    for (const std::string* title : titles) {
        for (const char ch : *title)
            seen[static_cast<unsigned char>(ch)] = true;
        ForEachPair(*title, [&](size_t table, unsigned pair) {
            pairSeen[table << 16 | pair] = 1;
            tableSeen[table] = true;
        });
    }
    for (unsigned c = 0; c < 256; ++c) {
        if (!seen[c])
            continue;
        const auto ch = static_cast<unsigned char>(c);
        NotAdditive_[c] = !font.Additive(ch);
        if (!NotAdditive_[c])
            Advance_[c] = font.Advance(ch);
    }
    for (size_t table = 0; table <= kTitleScripts; ++table) {
        const uint8_t* pairs = pairSeen.data() + (table << 16);
        std::vector<int32_t>& excessOf = PairExcess_[table];
        excessOf.assign(256 * 256, 0);
        if (!tableSeen[table])
            continue;
        for (unsigned p = 0; p < 256 * 256; ++p) {
            if (!pairs[p] || NotAdditive_[p >> 8] || NotAdditive_[p & 0xFF])
                continue;
            const auto first = static_cast<unsigned char>(p >> 8);
            const auto second = static_cast<unsigned char>(p & 0xFF);
            const int64_t excess =
                table == 0 ? font.PairExcess(first, second)
                           : font.ScriptPairExcess(first, second, static_cast<int>(table));
            if (excess > std::numeric_limits<int32_t>::max() ||
                excess < std::numeric_limits<int32_t>::min())
                NotAdditive_[first] = 1; // beyond any table: its titles are measured
            else
                excessOf[p] = static_cast<int32_t>(excess);
        }
    }
}

template <class TPair>
void TTitleBounds::ForEachPair(const std::string& title, TPair&& pair) const {
    if (title.size() < 2)
        return;
    // The layout splits a title into pieces of one script each: characters
    // of no script of their own belong to the piece before them, those at
    // the start to the first letter's. Pairs inside a piece are laid out in
    // its script; at the border of two pieces nothing joins the two glyphs.
    uint8_t script = 0;
    for (const char ch : title)
        if ((script = Script_[static_cast<unsigned char>(ch)]) != 0)
            break;
    auto prev = static_cast<unsigned char>(title[0]);
    for (size_t i = 1; i < title.size(); ++i) {
        const auto c = static_cast<unsigned char>(title[i]);
        const uint8_t own = Script_[c];
        if (own != 0 && own != script)
            script = own; // a new piece starts at c
        else
            pair(script <= kTitleScripts ? size_t{script} : 0, unsigned{prev} << 8 | c);
        prev = c;
    }
}

int64_t TTitleBounds::Bound(const std::string& title) const {
    if (title.empty())
        return 0;
    // The same walk as ForEachPair, summing as it goes: titles are many.
    uint8_t script = 0;
    for (const char ch : title)
        if ((script = Script_[static_cast<unsigned char>(ch)]) != 0)
            break;
    const int32_t* excessOf = PairExcess_[script <= kTitleScripts ? script : 0].data();
    auto prev = static_cast<unsigned char>(title[0]);
    int64_t sum = Advance_[prev];
    unsigned notAdditive = NotAdditive_[prev];
    for (size_t i = 1; i < title.size(); ++i) {
        const auto c = static_cast<unsigned char>(title[i]);
        notAdditive |= NotAdditive_[c];
        sum += Advance_[c];
        const uint8_t own = Script_[c];
        if (own != 0 && own != script) { // a new piece starts at c
            script = own;
            excessOf = PairExcess_[script <= kTitleScripts ? script : 0].data();
        } else {
            sum += excessOf[prev << 8 | c];
        }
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
