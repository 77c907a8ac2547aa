// The tree font's bounds against the font itself: no title, in any script
// or mixture the code page holds, is wider than its bound, and the widest
// title found equals the widest of measuring every title.
#include "catalog/TitleFont.h"
#include "TitlePointers.h"
#include "catalog/WidestTitle.h"

#include "controls/PlayerFonts.h"
#include "platform/Text1251.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Titles as catalogs have them, and the characters kerning and layout treat
// unlike plain letters. Bytes are Windows-1251.
std::vector<std::string> VariedTitles() {
    std::vector<std::string> t = {
        "\xC3\xEB\xE0\xE2\xE0 1. \xCD\xE0\xF7\xE0\xEB\xEE",                // Cyrillic chapter
        "\xC3\xEB\xE0\xE2\xE0 1. \xCD\xE0\xF7\xE0\xEB\xEE",                // repeated
        "\xC2\xC0\xC2\xC0 \xD2\xEE\xD3\xF0\xE0\xE9\xF2\xE0 \xAB\xC3.\xBB", // kerned capitals,
                                                                           // quotes
        "Chapter 1",
        "Chapter 11111111",
        "AVAVAVAV To Ty We Yo r.r.r,",
        "office waffle fjord ffi ffl fi fl", // ligatures where the font has them
        "\x93Quoted\x94 \x96 dash \x97 \x85 \xB9 12 \x99 \x88",
        "x",
        "",
        " ",
        "W",
        "\xC6\xC6\xC6\xC6\xC6\xC6",
        "Mixed latin \xEA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE0 and 1234 ... !!! ???",
        "\x92\x92''\"\"..,,;;::--",
        "nbsp\xA0here and soft\xADhyphen",
        "tab\there",
        "control\x01\x02 and \x98 and \x7F",
        std::string(200, 'w'),
        std::string(150, '\xD9'),
    };
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    t.push_back(all);
    return t;
}

// Numbered chapters as audio books name them: "Глава <i> — длинное название
// главы" and the like in Latin letters. Titles of one number length differ
// in their digits only, and the fixed words hold pairs that kerning narrows.
std::vector<std::string> NumberedChapters(int count) {
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) {
        titles.push_back("\xC3\xEB\xE0\xE2\xE0 " + std::to_string(i) +
                         " \x97 \xE4\xEB\xE8\xED\xED\xEE\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 "
                         "\xE3\xEB\xE0\xE2\xFB");
        titles.push_back("Chapter " + std::to_string(i) + " \x97 To Yvonne, Away We Travel");
    }
    return titles;
}

// Chapters whose titles mix the two scripts, split by layout into pieces.
std::vector<std::string> MixedChapters(int count) {
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) {
        titles.push_back("\xC3\xEB\xE0\xE2\xE0 " + std::to_string(i) + ". AVA \xC3\xEB To Yo");
        titles.push_back("Part " + std::to_string(i) + ". \xD2\xF3\xEB\xE0 Tw \xAB\xC3\xBB Ty");
    }
    return titles;
}

std::vector<std::string> RandomTitles(std::mt19937& random, int count) {
    // Plain text, Cyrillic, punctuation and anything at all, mixed.
    const std::string plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string marks = " .,;:!?'\"-()[]0123456789\x85\x96\x97\xAB\xBB\x91\x92\x93\x94\xB9";
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(random() % 60);
        std::string t;
        for (int k = 0; k < length; ++k) {
            switch (random() % 4) {
            case 0:
                t.push_back(plain[random() % plain.size()]);
                break;
            case 1:
                t.push_back(static_cast<char>(0xC0 + random() % 64));
                break;
            case 2:
                t.push_back(marks[random() % marks.size()]);
                break;
            default:
                t.push_back(static_cast<char>(0x20 + random() % 224));
            }
        }
        titles.push_back(t);
    }
    return titles;
}

class TitleFontTest : public ::testing::TestWithParam<std::pair<const char*, int>> {
  protected:
    QFont Font() const {
        return PixelFont(QString::fromLatin1(GetParam().first), GetParam().second);
    }
};

TEST_P(TitleFontTest, NoTitleIsWiderThanItsBound) {
    std::mt19937 random(7);
    std::vector<std::string> titles = VariedTitles();
    const std::vector<std::string> more = RandomTitles(random, 3000);
    titles.insert(titles.end(), more.begin(), more.end());
    for (const std::vector<std::string>& chapters : {NumberedChapters(150), MixedChapters(150)})
        titles.insert(titles.end(), chapters.begin(), chapters.end());
    const TTitleFont font = TitleFontOf(Font());
    const TTitleBounds bounds(Pointers(titles), font);
    for (const std::string& t : titles)
        EXPECT_LE(font.Width(t), bounds.Bound(t)) << t;
}

TEST_P(TitleFontTest, WidestEqualsMeasuringEveryTitle) {
    const TTitleFont font = TitleFontOf(Font());
    std::mt19937 random(11);
    std::vector<std::vector<std::string>> sets = {VariedTitles()};
    // Many small sets, so that a bound too low would let a title slip by.
    for (int i = 0; i < 300; ++i)
        sets.push_back(RandomTitles(random, 2 + static_cast<int>(random() % 6)));
    sets.push_back(MixedChapters(120));
    const std::vector<std::string> varied = VariedTitles();
    for (size_t i = 0; i < varied.size(); ++i)
        sets.push_back({varied[i], varied[(i + 1) % varied.size()]});
    for (const std::vector<std::string>& titles : sets) {
        int widest = 0;
        for (const std::string& t : titles)
            widest = std::max(widest, font.Width(t));
        const TWidestTitle fast = WidestTitle(Pointers(titles), font);
        EXPECT_EQ(fast.Width, widest);
        EXPECT_TRUE(fast.BoundHeld);
    }
}

TEST_P(TitleFontTest, NumberedChaptersOfEqualCharactersAreMeasuredFew) {
    // Kerning inside the fixed words narrows every title alike; counted in
    // the bounds, one measured title of the longest numbers settles it, also
    // when the titles mix the scripts.
    const TTitleFont font = TitleFontOf(Font());
    for (const std::vector<std::string>& titles : {NumberedChapters(3000), MixedChapters(3000)}) {
        int widest = 0;
        for (const std::string& t : titles)
            widest = std::max(widest, font.Width(t));
        const TWidestTitle fast = WidestTitle(Pointers(titles), font);
        EXPECT_EQ(fast.Width, widest) << titles[0];
        EXPECT_TRUE(fast.BoundHeld) << titles[0];
        EXPECT_LE(fast.Measured, 10u) << titles[0];
    }
}

TEST_P(TitleFontTest, WidthsAreTheFontsOwnMeasure) {
    const QFontMetrics metrics(Font());
    const TTitleFont font = TitleFontOf(Font());
    for (const std::string& t : VariedTitles())
        EXPECT_EQ(font.Width(t), metrics.horizontalAdvance(ToUnicode(t)));
}

INSTANTIATE_TEST_SUITE_P(Fonts, TitleFontTest,
                         ::testing::Values(std::make_pair("Arial", 11),
                                           std::make_pair("DejaVu Sans", 13),
                                           std::make_pair("Liberation Serif", 17)));

} // namespace
