/*
 * Checks the text form of a catalog in both directions. One test parses a description, encodes it
 * and dumps it again, and compares encoded bytes, since the dumped text may legitimately differ
 * from the input. Another feeds faulty lines one at a time and looks at the line number and
 * wording of the exception. The last starts from a record built by hand, because its title could
 * not have come out of the parser.
 */
#include "tools/CatalogDescription.h"

#include <gtest/gtest.h>

TEST(CatalogDescription, RoundTripThroughTheCatalogBytes) {
    // Mixes what an editor may leave behind: a byte order mark, CRLF and LF endings, a comment and
    // a blank line. None of these may yield a record.
    const std::string text = "\xEF\xBB\xBF# a comment\r\n"
                             "\r\n"
                             "1\tКнига первая\tГлава 1\tBook1/Ch01\t0\t0\r\n"
                             "1\tКнига первая\tГлава «2» — №2\tBook1\\Ch02\t12.5\t90\n"
                             "255\t\tНет группы\tMusic\\Ёлка\t0.1\t1e3\n";
    const std::vector<TTrackRecord> records = ParseDescription(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].GroupNo, 1);
    EXPECT_EQ(records[0].GroupName, "\xca\xed\xe8\xe3\xe0 \xef\xe5\xf0\xe2\xe0\xff");
    EXPECT_EQ(records[0].MediaPath, "Book1\\Ch01"); // '/' becomes '\'
    EXPECT_EQ(records[1].StartPos, 12.5);
    EXPECT_EQ(records[1].EndPos, 90.0);
    EXPECT_EQ(records[2].GroupNo, 255);
    EXPECT_EQ(records[2].GroupName, "");
    EXPECT_EQ(records[2].MediaPath, "Music\\\xa8\xeb\xea\xe0");
    EXPECT_EQ(records[2].RecNo, 2);

    // dump -> write gives the very same bytes
    const std::string bytes = EncodeCatalog(records);
    // The header replaces the comment here and 1e3 comes back as 1000, so only the encoded bytes
    // can be compared.
    const std::string dumped = DescribeCatalog(DecodeCatalog(bytes));
    EXPECT_EQ(EncodeCatalog(ParseDescription(dumped)), bytes);
    EXPECT_NE(dumped.find("1\tКнига первая\tГлава «2» — №2\tBook1\\Ch02\t12.5\t90\n"),
              std::string::npos)
        << dumped;
}

TEST(CatalogDescription, BadLinesNameTheirLineNumber) {
    struct TCase {
        std::string Line;
        const char* Message;
    };
    const TCase cases[] = {
        {"1\tG\tT\tM\t0", "expected 6 tab-separated fields, found 5"},
        {"1\tG\tT\tM\t0\t0\textra", "found 7"},
        {"256\tG\tT\tM\t0\t0", "group number"},
        {"x\tG\tT\tM\t0\t0", "group number"},
        {"1\tG\t中文\tM\t0\t0", "outside Windows-1251"},
        {"1\tG\t\xff\xfe\tM\t0\t0", "not valid UTF-8"},
        {"1\tG\tT\tM\tsoon\t0", "start must be a number"},
        {"1\tG\tT\tM\t0\t-1", "end must be a number"},
        {"1\tG\tT\t\t0\t0", "media path is empty"},
        {"1\tG\t" + std::string(256, 'x') + "\tM\t0\t0", "longer than 255"},
        // The dump could not give a line break back, and it would not be a
        // line break to the reader that counts the lines.
        {"1\tG\tT\rX\tM\t0\t0", "title holds a carriage return"},
        {"1\tG\rH\tT\tM\t0\t0", "group name holds a carriage return"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        try {
            // The faulty line is the fourth: the comment and the blank line yield no record but
            // still count.
            ParseDescription("# header\n1\tG\tT\tM\t0\t0\n\n" + c.Line + "\n");
            ADD_FAILURE() << "no error";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Line(), 4);
            // rfind from position 0 matches only at the start, so this is a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("line 4: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(CatalogDescription, DumpKeepsEachRecordOnItsLine) {
    TTrackRecord r;
    r.Title = "a\tb\r\nc";
    r.MediaPath = "m";
    const std::string dumped = DescribeCatalog({r});
    // The tab, CR and LF turn into one space each, hence two spaces before the c.
    EXPECT_EQ(ParseDescription(dumped).at(0).Title, "a b  c");
}
