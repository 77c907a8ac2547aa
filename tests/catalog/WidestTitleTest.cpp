// The widest-title search against a pretend font whose kerning the test
// controls: the answer always equals measuring every title.
#include "catalog/WidestTitle.h"
#include "TitlePointers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A font of 7-pixel letters (a tab is 20, by position in real layout) and a
// per-pair kerning in 1/64 pixel. `declaredExtra` is what the font owns up to
// as the most a pair can add; a lying font declares less than it adds.
struct TPretendFont {
    std::map<std::pair<char, char>, int64_t> Kerning;
    int64_t DeclaredExtra = -1; // -1: declares the true kerning
    int Calls = 0;

    int64_t KernOf(char a, char b) const {
        const auto it = Kerning.find({a, b});
        return it == Kerning.end() ? 0 : it->second;
    }
    int Width(const std::string& t) {
        ++Calls;
        int64_t sum = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            sum += t[i] == '\t' ? 20 * 64 : 7 * 64;
            if (i > 0)
                sum += KernOf(t[i - 1], t[i]);
        }
        return static_cast<int>((sum + 32) >> 6);
    }
    TTitleFont Font() {
        TTitleFont f;
        f.Width = [this](const std::string& t) { return Width(t); };
        f.Advance = [](unsigned char) { return int64_t{7 * 64}; };
        f.Additive = [](unsigned char c) { return c != '\t'; };
        f.PairExcess = [this](unsigned char a, unsigned char b) {
            return DeclaredExtra >= 0 ? DeclaredExtra
                                      : KernOf(static_cast<char>(a), static_cast<char>(b));
        };
        return f;
    }
};

int MeasureAll(TPretendFont& font, const std::vector<std::string>& titles) {
    int widest = 0;
    for (const std::string& t : titles)
        widest = std::max(widest, font.Width(t));
    return widest;
}

TEST(WidestTitle, EqualsMeasuringEveryTitle) {
    const std::map<std::pair<char, char>, int64_t> kerning = {
        {{'A', 'V'}, -150}, {{'V', 'A'}, -150}, {{'r', '.'}, 26}, {{'1', '1'}, -64}};
    struct TCase {
        const char* name;
        std::vector<std::string> titles;
    };
    const std::vector<TCase> cases = {
        {"a longer title wins", {"ab", "abcdef", "abc"}},
        {"kerning narrows the longest", {"AVAVAVAV", "abcdefgh", "AVAVAVA"}},
        {"kerning widens a shorter one", {"r.r.r.r.", "abcdefgh"}},
        {"a tab makes a short title widest", {"abcdefgh", "a\tb", "ab"}},
        {"repeated titles", {"Chapter 11", "Chapter 11", "Chapter 12", "Chapter 12"}},
        {"empty titles", {"", "", ""}},
        {"one title", {"x"}},
    };
    for (const TCase& c : cases) {
        TPretendFont font;
        font.Kerning = kerning;
        const TWidestTitle fast = WidestTitle(Pointers(c.titles), font.Font());
        EXPECT_EQ(fast.Width, MeasureAll(font, c.titles)) << c.name;
        EXPECT_TRUE(fast.BoundHeld) << c.name;
        EXPECT_LE(fast.Measured, c.titles.size()) << c.name;
    }
}

TEST(WidestTitle, MeasuresOnlyTitlesThatCouldBeWidest) {
    std::vector<std::string> titles;
    for (int i = 0; i < 1000; ++i)
        titles.push_back("Chapter " + std::to_string(i));
    TPretendFont font;
    const TWidestTitle fast = WidestTitle(Pointers(titles), font.Font());
    EXPECT_EQ(fast.Width, 11 * 7);
    // All 900 three-digit chapters are equally wide: one of them is enough.
    EXPECT_EQ(fast.Measured, 1u);
    EXPECT_EQ(font.Calls, 1);
}

TEST(WidestTitle, ATitleWiderThanItsBoundGetsTheRestMeasured) {
    TPretendFont font;
    font.Kerning = {{{'w', 'w'}, 64 * 3}}; // each "ww" adds 3 pixels
    font.DeclaredExtra = 0;                // but the font claims nothing widens
    const std::vector<std::string> titles = {"abcdefg", "wwwwwwww", "abc", "www"};
    const TWidestTitle fast = WidestTitle(Pointers(titles), font.Font());
    EXPECT_FALSE(fast.BoundHeld);
    EXPECT_EQ(fast.Measured, titles.size());
    EXPECT_EQ(fast.Width, 8 * 7 + 7 * 3);
}

} // namespace
