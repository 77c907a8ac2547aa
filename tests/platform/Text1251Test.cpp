/*
 * Checks ToUnicode and FromUnicode against each other over all 256 byte values, against known
 * pairs in both directions, and for characters the code page lacks.
 */
#include "platform/Text1251.h"

#include <gtest/gtest.h>

TEST(Text1251, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(FromUnicode(ToUnicode(all)), all);
}

TEST(Text1251, KnownCharacters) {
    struct TCase {
        const char* Bytes;
        const char* Utf8;
    };
    // "1\xA4" is kept apart from "17" because a hex escape takes in every hex digit that follows
    // it.
    const TCase cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9 5", "№ 5"},
        {"1\xA4"
         "17",
         "1¤17"},
        {"\x96\x97\x85", "–—…"},
        {"\xAA\xBA\xAF\xBF\xB2\xB3", "ЄєЇїІі"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Utf8);
        EXPECT_EQ(ToUnicode(c.Bytes), QString::fromUtf8(c.Utf8));
        EXPECT_EQ(FromUnicode(QString::fromUtf8(c.Utf8)), c.Bytes);
    }
}

TEST(Text1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The emoji is two UTF-16 units in a QString, yet one question mark is expected for it.
    EXPECT_EQ(FromUnicode(QString::fromUtf8("a中b😀c")), "a?b?c");
}
