/*
 * Checks the string helpers that cut at a character, split a path into folder and file name, or
 * reverse bytes. One table drives the cutting functions, each row naming the function to call; the
 * reversal has its own test.
 */
#include "base/StrBox.h"

#include <gtest/gtest.h>

TEST(StrBox, Examples) {
    enum TOp { opBefore, opAfterLast, opBeforeLast, opFolder, opFileName };
    struct TCase {
        TOp Op;
        std::string S;
        char Ch;
        std::string Expected;
    };
    // The rows pin what happens when the character is missing: CopyBefore and CopyAfterLast give
    // an empty string, CopyBeforeLast the whole one. Literals are split after \xA4 because a hex
    // escape swallows every hex digit that follows, so "\xA417" would be one escape.
    const TCase cases[] = {
        {opBefore,
         "1\xA4"
         "17",
         '\xA4', "1"},
        {opBefore, "117", '\xA4', ""},
        {opBefore,
         "\xA4"
         "17",
         '\xA4', ""},
        {opBefore,
         "0\xA4"
         "1\xA4"
         "2",
         '\xA4', "0"},
        {opAfterLast, "a\\b\\c.mp3", '\\', "c.mp3"},
        {opAfterLast, "abc", '\\', ""},
        {opAfterLast, "page.htm", '.', "htm"},
        {opAfterLast, "folder\\", '\\', ""},
        {opBeforeLast, "a\\b\\c", '\\', "a\\b"},
        {opBeforeLast, "abc", '\\', "abc"},
        {opBeforeLast, "\\abc", '\\', ""},
        {opBeforeLast, "", '\\', ""},
        // The path cuts: the character is always the separator.
        {opFolder, "Book1\\Chapter01.mp3", '\\', "Book1"},
        {opFolder, "d:\\MP3\\Book1\\01.mp3", '\\', "d:\\MP3\\Book1"},
        {opFolder, "01.mp3", '\\', ""},
        {opFolder, "\\Favorites.lst", '\\', ""},
        {opFileName, "\\home\\u\\lists\\Favorites.lst", '\\', "Favorites.lst"},
        {opFileName, "Favorites.lst", '\\', "Favorites.lst"},
        {opFileName, "lists\\", '\\', ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.S);
        switch (c.Op) {
        case opBefore:
            EXPECT_EQ(CopyBefore(c.S, c.Ch), c.Expected);
            break;
        case opAfterLast:
            EXPECT_EQ(CopyAfterLast(c.S, c.Ch), c.Expected);
            break;
        case opBeforeLast:
            EXPECT_EQ(CopyBeforeLast(c.S, c.Ch), c.Expected);
            break;
        // FolderPart and FileNamePart take no character, so Ch is not read for these rows.
        case opFolder:
            EXPECT_EQ(FolderPart(c.S), c.Expected);
            break;
        case opFileName:
            EXPECT_EQ(FileNamePart(c.S), c.Expected);
            break;
        }
    }
}

TEST(StrBox, ReverseStr) {
    EXPECT_EQ(ReverseStr(""), "");
    EXPECT_EQ(ReverseStr("a"), "a");
    // The order of bytes is reversed, high ones included. The expected literal is split because
    // "b" and "a" are hex digits too.
    EXPECT_EQ(ReverseStr("ab\xC0\xFF"), "\xFF\xC0"
                                        "ba");
}
