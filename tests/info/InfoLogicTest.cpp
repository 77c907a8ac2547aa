/*
 * Checks the text and path logic around the viewer without opening one: history lines and the
 * history list, link and resource resolution, charset decoding, note marks, illustrations and the
 * markup repair. Many tests run a table of inputs through one function. The illustration lookup
 * needs a TCollectionFixture on disk. The last repair test uses ShownLetters to measure what a
 * page shows, so the HtmlShownText test ties that measure to expected readings.
 */
#include "CollectionFixture.h"
#include "info/HtmlShownText.h"
#include "info/Illustrations.h"
#include "info/MarkupNesting.h"
#include "info/NoteMark.h"
#include "info/PageLinks.h"
#include "info/PageText.h"
#include "info/ViewerHistory.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

THistoryEntry Page(int n) {
    return {"d:\\HTML\\p" + std::to_string(n) + ".htm", QStringLiteral("Page %1").arg(n), 0,
            TLinkKind::Page};
}

TEST(HistoryLine, PrefixFileNameTitleAndTheEightyByteCut) {
    const std::string name90 = std::string(86, 'x') + ".htm";
    const std::string name70 = std::string(66, 'y') + ".htm";
    // The name is taken after the last backslash, so a file without one gives an empty name. An
    // empty title drops the dashes too.
    struct TCase {
        std::string File, Title, Line;
    } cases[] = {
        {"C:\\Coll\\HTML\\ch1.htm", "Chapter", "..\\HTML\\ch1.htm--Chapter"},
        {"C:\\Coll\\HTML\\ch1.htm", "", "..\\HTML\\ch1.htm"},
        {"d:\\Pic\\sea.jpg", "",
         "..\\HTML\\sea.jpg"}, // the prefix is the same wherever the file lies
        {"nofolder.htm", "T", "..\\HTML\\--T"},
        {"d:\\HTML\\" + name90, "Title", ("..\\HTML\\" + name90).substr(0, 80)},
        {"d:\\HTML\\" + name70, "A long title",
         ("..\\HTML\\" + name70 + "--A long title").substr(0, 80)},
    };
    for (const TCase& c : cases) {
        const std::string line = HistoryLine(c.File, c.Title);
        EXPECT_EQ(line, c.Line) << c.File;
        EXPECT_LE(line.size(), 80u);
    }
    EXPECT_EQ(HistoryLine("d:\\HTML\\" + name90, "Title").size(), 80u);
}

TEST(ViewerHistory, KeepsTheLastTenNewestFirst) {
    TViewerHistory h(10);
    for (int n = 1; n <= 11; ++n)
        h.Add(Page(n));
    ASSERT_EQ(h.Count(), 10);
    EXPECT_EQ(h.Index(), 0);
    EXPECT_EQ(h.Entry(0).File, "d:\\HTML\\p11.htm");
    EXPECT_EQ(h.Entry(9).File, "d:\\HTML\\p2.htm");
}

TEST(ViewerHistory, ALoadFromAnOlderEntryDropsTheNewerOnes) {
    TViewerHistory h(10);
    for (int n = 1; n <= 5; ++n)
        h.Add(Page(n));         // p5 p4 p3 p2 p1
    ASSERT_TRUE(h.SetIndex(2)); // p3
    // Adding at index 2 removes p5 and p4, then puts p9 before p3 and makes it current, so the
    // count goes from 5 to 4.
    h.Add(Page(9));
    ASSERT_EQ(h.Count(), 4); // p9 p3 p2 p1
    EXPECT_EQ(h.Entry(0).File, "d:\\HTML\\p9.htm");
    EXPECT_EQ(h.Entry(1).File, "d:\\HTML\\p3.htm");
    EXPECT_EQ(h.Index(), 0);
}

TEST(ViewerHistory, SetIndexIgnoresTheCurrentAndOutOfRange) {
    TViewerHistory h(10);
    h.Add(Page(1));
    h.Add(Page(2));
    // False means that nothing moved: 0 is current already, and with two entries 2 is one past the
    // end.
    EXPECT_FALSE(h.SetIndex(0));
    EXPECT_FALSE(h.SetIndex(2));
    EXPECT_FALSE(h.SetIndex(-1));
    EXPECT_TRUE(h.SetIndex(1));
    EXPECT_EQ(h.Index(), 1);
    TViewerHistory none(0);
    none.Add(Page(1));
    EXPECT_EQ(none.Count(), 0);
}

TEST(SameTextIgnoringLatinCase, OnlyLatinLettersFold) {
    EXPECT_TRUE(SameTextIgnoringLatinCase("D:\\HTML\\Start.htm", "d:\\html\\START.HTM"));
    EXPECT_FALSE(SameTextIgnoringLatinCase("d:\\HTML\\Start.htm", "d:\\HTML\\Start.html"));
    // C0 and E0 differ by 20 hex, just as Latin capitals and small letters do, so folding by that
    // bit without a check for A to Z would fail here.
    EXPECT_FALSE(SameTextIgnoringLatinCase("\xC0.htm", "\xE0.htm")); // Cyrillic A and a
    EXPECT_TRUE(SameTextIgnoringLatinCase("", ""));
}

TEST(PageLinks, TheExtensionDecidesAndOnlyLocalFilesAreFollowed) {
    // Relative links are taken from the folder of this file. A link to the file itself counts as
    // an anchor even in another letter case, yet File keeps the spelling of the link, start.HTM.
    const std::string current = "d:\\HTML\\Start.htm";
    struct TCase {
        const char* Href;
        TLinkKind Kind;
        std::string File;
        const char* Anchor;
    } cases[] = {
        {"#sec2", TLinkKind::Anchor, current, "sec2"},
        {"start.HTM#top", TLinkKind::Anchor, "d:\\HTML\\start.HTM", "top"},
        {"ch2.htm", TLinkKind::Page, "d:\\HTML\\ch2.htm", ""},
        {"ch2.htm#part", TLinkKind::Page, "d:\\HTML\\ch2.htm", "part"},
        {"sub/p.HTML", TLinkKind::Page, "d:\\HTML\\sub\\p.HTML", ""},
        {"../Pic/a.JPG", TLinkKind::Picture, "d:\\Pic\\a.JPG", ""},
        {"map.png", TLinkKind::Picture, "d:\\HTML\\map.png", ""},
        {"old.bmp", TLinkKind::Picture, "d:\\HTML\\old.bmp", ""},
        {"../MP3/Book/Part01.mp3", TLinkKind::Ignored, "d:\\MP3\\Book\\Part01.mp3", ""},
        {"http://example.com/page.htm", TLinkKind::Ignored, "", ""},
        {"mailto:someone@example.com", TLinkKind::Ignored, "", ""},
        {"javascript:alert(1)", TLinkKind::Ignored, "", ""},
        {"", TLinkKind::Ignored, "", ""},
        {"my%20page.htm", TLinkKind::Page, "d:\\HTML\\my page.htm", ""},
        {"file:///srv/coll/HTML/x.htm", TLinkKind::Page, "\\srv\\coll\\HTML\\x.htm", ""},
    };
    for (const TCase& c : cases) {
        const TPageLink link = ResolvePageLink(current, QString::fromUtf8(c.Href));
        EXPECT_EQ(link.Kind, c.Kind) << c.Href;
        // An ignored link is compared further only where the table names a file: the mp3 link is
        // resolved to its path and still not followed, while for web addresses File and Anchor go
        // unchecked.
        if (c.Kind != TLinkKind::Ignored || !c.File.empty()) {
            EXPECT_EQ(link.File, c.File) << c.Href;
            EXPECT_EQ(link.Anchor, QString::fromUtf8(c.Anchor)) << c.Href;
        }
    }
}

TEST(PageLinks, ResourcesResolveLocallyOrNotAtAll) {
    EXPECT_EQ(ResolvePageResource("d:\\HTML\\a\\p.htm", QStringLiteral("../img/x.gif")),
              "d:\\HTML\\img\\x.gif");
    EXPECT_EQ(ResolvePageResource("d:\\HTML\\p.htm", QStringLiteral("https://host/x.gif")), "");
    EXPECT_EQ(ResolvePageResource("", QStringLiteral("x.gif")), ""); // nothing to be relative to
    // The first .. removes HTML; the other two have nothing left to remove and are dropped at the
    // root.
    EXPECT_EQ(NormalizePathText("d:\\HTML\\..\\..\\..\\x.htm"),
              "d:\\x.htm"); // never above the root
    // Nor does a drive-relative path, which is taken from the drive's root.
    const std::pair<const char*, const char*> driveRelative[] = {
        {"d:..\\x.htm", "d:\\x.htm"},
        {"c:..\\", "c:\\"},
        {"d:..\\..\\HTML\\a.htm", "d:\\HTML\\a.htm"},
        {"d:HTML\\..\\..\\b.htm", "d:\\b.htm"},
    };
    for (const auto& [path, expected] : driveRelative)
        EXPECT_EQ(NormalizePathText(path), expected) << path;
    EXPECT_EQ(ResolvePageLink("d:\\HTML\\Start.htm", QStringLiteral("d:..\\x.htm")).File,
              "d:\\x.htm");
}

TEST(PageText, DeclaredCharsets) {
    // The answer is in lower case, and empty when nothing is declared. A meta tag, an XML
    // declaration and a byte order mark count; the same words in running text do not.
    struct TCase {
        std::string Bytes, Charset;
    } cases[] = {
        {"<html><head><title>x</title></head>", ""},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", "utf-8"},
        {"<META CHARSET='koi8-r'>", "koi8-r"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><html>", "utf-8"},
        {"\xEF\xBB\xBF<html>", "utf-8"},
        {"<p>charset=utf-8 is said in the text, not in a meta tag</p>", ""},
        {std::string(5000, ' ') + "<meta charset=utf-8>", ""}, // too far in to count
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DeclaredCharset(c.Bytes), c.Charset) << c.Bytes.substr(0, 60);
}

TEST(PageText, Windows1251UnlessTheFileSaysOtherwise) {
    const QString word = QStringLiteral("Глава");
    EXPECT_EQ(DecodePage("<p>" + Cp1251(word) + "</p>"),
              QStringLiteral("<p>") + word + QStringLiteral("</p>"));
    const std::string utf8 = "<meta charset=\"utf-8\"><p>" + word.toStdString() + "</p>";
    EXPECT_TRUE(DecodePage(utf8).contains(word));
    // A charset Qt does not know falls back to Windows-1251.
    EXPECT_TRUE(DecodePage("<meta charset=x-no-such>" + Cp1251(word)).contains(word));
    EXPECT_TRUE(DecodePlainText("\xEF\xBB\xBF" + word.toStdString()) == word);
    EXPECT_EQ(DecodePlainText(Cp1251(word)), word);
    // The length 3 is given because a string built from the literal alone would stop at the NUL.
    // The NUL itself comes back as U+FFFD.
    const QString garbage = DecodePage(std::string("a\0b", 3));
    EXPECT_EQ(garbage, QStringLiteral("a\uFFFDb"));
}

TEST(PageText, EveryNameOfWindows1251DecodesAsQtsConverterDoes) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    for (const char* name : {"windows-1251", "WINDOWS-1251", "cp1251", "x-cp1251", "ibm-5347"}) {
        SCOPED_TRACE(name);
        const std::string declaration = std::string("<meta charset=") + name + ">";
        // Qt's own converter is the reference for all 256 byte values; whether it exists depends
        // on the Qt build, hence the check for isValid.
        QStringDecoder qt("windows-1251", QStringDecoder::Flag::Stateless);
        ASSERT_TRUE(qt.isValid());
        // The declaration is decoded too, as DecodePage returns the page whole. Qt keeps byte 0 as
        // a NUL while DecodePage gives U+FFFD, so the expected text is adjusted.
        QString expected = qt.decode(QByteArray::fromStdString(declaration + bytes));
        expected.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
        EXPECT_EQ(DecodePage(declaration + bytes), expected);
    }
}

TEST(NoteMark, MarkAndFolder) {
    EXPECT_EQ(NoteMark(1), "#1");
    EXPECT_EQ(NoteMark(44), "#44");
    EXPECT_EQ(NoteMark(0), "#0");
    // The folder is everything before the last backslash; a path without one is returned whole.
    EXPECT_EQ(NotesFolder("Book\\Part01"), "Book");
    EXPECT_EQ(NotesFolder("Part01"), "Part01");
    EXPECT_EQ(NotesFolder("A\\B\\Part01"), "A\\B");
}

TEST(Illustrations, IndexAdvancesBeforeUseAndWraps) {
    // Past the end the index restarts at 0 and is not taken modulo the count: for index 2 of 2 the
    // modulo of 3 would be 1, but 0 is expected.
    struct TCase {
        int32_t Index;
        size_t Count;
        int32_t Next;
    } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {0, 1, 0}, {2, 2, 0}, {5, 2, 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(NextIllustrationIndex(c.Index, c.Count), c.Next) << c.Index << "/" << c.Count;
}

TEST(Illustrations, CaptionIsTheNameWithoutItsExtension) {
    EXPECT_EQ(IllustrationCaption("\\srv\\coll\\Pic\\Book\\Sea view.jpg"), "Sea view");
    EXPECT_EQ(IllustrationCaption("d:\\Pic\\a.jpg"), "a");
}

TEST(Illustrations, FolderPicturesByNameElseTheCommonOnes) {
    TCollectionFixture fx;
    // The files hold just "x", so the choice rests on names: the hidden file and the .txt are left
    // out, and so is the folder named folder.jpg, by its type.
    for (const char* name : {"b.jpg", "A.jpg", "c.JPG", ".hidden.jpg", "notes.txt"})
        fx.Write(QStringLiteral("Pic/Book/") + QString::fromUtf8(name), "x");
    fx.MakeFolder(QStringLiteral("Pic/Book/folder.jpg"));
    fx.Write(QStringLiteral("Pic/Common2.jpg"), "x");
    fx.Write(QStringLiteral("Pic/common1.jpg"), "x");
    fx.MakeFolder(QStringLiteral("Pic/Empty"));

    EXPECT_EQ(FindIllustrations("Book"),
              (std::vector<std::string>{"Book\\A.jpg", "Book\\b.jpg", "Book\\c.JPG"}));
    // Folder names match case-insensitively, as on the discs.
    EXPECT_EQ(FindIllustrations("BOOK").size(), 3u);
    // Sorted ignoring case; by byte value Common2.jpg would come first, as C lies before c. An
    // empty folder and a missing one both lead here.
    const std::vector<std::string> common{"common1.jpg", "Common2.jpg"};
    EXPECT_EQ(FindIllustrations("Empty"), common);
    EXPECT_EQ(FindIllustrations("Missing"), common);
}

TEST(Illustrations, NoPicturesAtAllGiveAnEmptyList) {
    TCollectionFixture fx;
    EXPECT_TRUE(FindIllustrations("Book").empty());
}

} // namespace

namespace {

// Counts each < followed directly by the tag, so closing tags do not match, and passing "b>" keeps
// <br out. The count equals the depth only when no tag is closed before the last one opens.
int MaxDepthOf(const QString& html, const QString& tag) {
    // Depth of nested opening `tag`s that are never closed.
    return static_cast<int>(html.count(QStringLiteral("<") + tag));
}

TEST(MarkupNesting, OrdinaryPagesPassUnchanged) {
    const QString pages[] = {
        QStringLiteral(
            "<html><head><title>T</title><style>p { color: red } </b></style></head>"
            "<body><p>one<p>two<ul><li>a<li>b</ul><table><tr><td>1<td>2<tr><td>3"
            "</table><!-- <b><b><b> --><p>x &lt; y</p><br><img src=a.gif/></body></html>"),
        QStringLiteral("a < b and c > d, <<>> and a lone <"),
        QStringLiteral("<p>unclosed <b>bold <i>italic"),
    };
    // Tags inside the style sheet and the comment must not be counted or altered, nor may a lone <
    // be taken for a tag.
    for (const QString& page : pages)
        EXPECT_EQ(CapMarkupNesting(page, 20), page);
    QString manyParagraphs;
    for (int i = 0; i < 1000; ++i)
        manyParagraphs += QStringLiteral("<p>para <li>item <td>cell <tr>row ");
    // 4000 tags without a closing one pass a limit of 20, because a new <p>, <li>, <td> or <tr>
    // ends an earlier one instead of nesting ever deeper.
    EXPECT_EQ(CapMarkupNesting(manyParagraphs, 20), manyParagraphs);
}

TEST(MarkupNesting, DeepNestingIsCutAndTheTextKept) {
    QString deep;
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("<b><i>w");
    deep += QStringLiteral("END");
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("</i></b>");
    // Of 10000 opening tags 200 remain, with 200 closing tags to match, while the 5000 letters w
    // all stay. The result ends with </b> because the outermost element closes last.
    const QString capped = CapMarkupNesting(deep, 200);
    EXPECT_EQ(MaxDepthOf(capped, QStringLiteral("b>")) + MaxDepthOf(capped, QStringLiteral("i>")),
              200);
    EXPECT_EQ(capped.count(QStringLiteral("</b>")) + capped.count(QStringLiteral("</i>")), 200);
    EXPECT_EQ(capped.count(QLatin1Char('w')), 5000);
    EXPECT_TRUE(capped.endsWith(QStringLiteral("</b>")));
    EXPECT_TRUE(capped.contains(QStringLiteral("END")));

    // A repair nobody waits for any more stops with nothing; one still
    // awaited is the whole repair.
    std::atomic<bool> abandoned{true};
    EXPECT_TRUE(CapMarkupNesting(deep, 200, &abandoned).isEmpty());
    abandoned = false;
    EXPECT_EQ(CapMarkupNesting(deep, 200, &abandoned), capped);
}

} // namespace

namespace {
TEST(MarkupNesting, AnUnclosedTitleDoesNotSwallowThePage) {
    // The <title> tag is dropped and its text kept, and </head> is put in before <p>, which does
    // not belong in the head. Left open, the title would take in all that follows.
    EXPECT_EQ(CapMarkupNesting(QStringLiteral("<html><head><title>Broken<p>text")),
              QStringLiteral("<html><head>Broken</head><p>text"));
}
} // namespace

namespace {
TEST(MarkupNesting, ALinkTagIsClosedAtOnce) {
    // Qt treats a link as an element holding what follows, so an open one would hide the text. One
    // that ends in /> needs no closing tag.
    EXPECT_EQ(CapMarkupNesting(QStringLiteral("<link rel=stylesheet href=a.css><p>text")),
              QStringLiteral("<link rel=stylesheet href=a.css></link><p>text"));
    EXPECT_EQ(CapMarkupNesting(QStringLiteral("<link href=a.css/><p>text")),
              QStringLiteral("<link href=a.css/><p>text"));
}
} // namespace

namespace {
// Qt lays out a block of text and a table whole, at once: a long run of text
// gets block boundaries and a table holding much of a large page loses its
// rows and cells. No text is lost, and a second repair changes nothing.
TEST(MarkupNesting, LargeBlocksAndTablesAreBrokenUpWithoutLosingText) {
    QString run;
    for (int i = 0; i < 20000; ++i)
        run += QStringLiteral("word%1 ").arg(i);
    const QString page = QStringLiteral("<p>") + run + QStringLiteral("</p>");
    const QString repaired = CapMarkupNesting(page);
    // The run is 188890 characters long. The 16 added to the limit lets a block run a little past
    // kMaxBlockChars before its break.
    EXPECT_GE(repaired.count(QStringLiteral("<p/>")), run.size() / (kMaxBlockChars + 16));
    QString withoutBreaks = repaired;
    // Taking the breaks out again must give the page back exactly, so they are the one thing the
    // repair added.
    withoutBreaks.remove(QStringLiteral("<p/>"));
    EXPECT_EQ(withoutBreaks, page);
    EXPECT_EQ(CapMarkupNesting(repaired), repaired);

    QString table = QStringLiteral("<table>");
    for (int i = 0; i < 20000; ++i)
        table += QStringLiteral("<tr><td>cell%1<td>side%1").arg(i);
    table += QStringLiteral("</table><table><tr><td>small</table>");
    const QString flat = CapMarkupNesting(table);
    EXPECT_EQ(flat.count(QStringLiteral("<table")), 1) << "the small table stays";
    for (int i : {0, 9999, 19999}) {
        EXPECT_TRUE(flat.contains(QStringLiteral("cell%1").arg(i))) << i;
        EXPECT_TRUE(flat.contains(QStringLiteral("side%1").arg(i))) << i;
    }
    EXPECT_EQ(CapMarkupNesting(flat), flat);
}
} // namespace

namespace {
// Counts per letter, without order, spaces or punctuation: "ab" and "b a" count the same.
TShownLetters LettersOf(const QString& text) {
    TShownLetters counts;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            ++counts[c];
    return counts;
}

// The letters Qt's rich text shows of each page (as QTextDocument::toPlainText
// gives them), entities aside: the reading the repair is checked against.
TEST(HtmlShownText, CountsTheLettersQtShows) {
    const struct {
        const char* Html;
        const char* Shown;
    } cases[] = {
        {"<p>one<b>two<p>three", "onetwothree"},
        {"<style><head></style>Visible words", "Visiblewords"},
        {"<head><title>T</title></head>text", ""}, // the node reused keeps hiding
        {"<head> <b>x</b></head>y", ""},
        {"<title>T</title><foo>x", "x"},
        {"<title><style>s</style>after</title>end", "end"},
        {"<head>h</head><body>body", "body"},
        {"<head><td>cell", "cell"},  // the table Qt adds is not hidden
        {"<link>hidden<p>more", ""}, // a link holds what follows
        {"<table>abc<tr>def<td>ghi</td>jkl</tr>mno</table>pqr", "ghijklmnopqr"},
        {"<td>cell<tr>row", "cell"},
        {"a &lt; b &eacute; &foo; c &l", "abc"}, // entities count as no letter
        {"x &amp y<br>z &lt<b>;", "xampyzlt"},   // these are no entities
    };
    // A name with its semicolon counts as an entity even when unknown, like &foo;, whereas &amp
    // followed by a space gives the letters a, m and p.
    for (const auto& c : cases) {
        const std::optional<TShownLetters> shown =
            ShownLetters(QString::fromUtf8(c.Html), 1'000'000);
        // No value means the budget ran out, which differs from a page that shows no letters, so
        // it is checked before the result is read.
        ASSERT_TRUE(shown.has_value()) << c.Html;
        EXPECT_EQ(*shown, LettersOf(QString::fromUtf8(c.Shown))) << c.Html;
    }
    QString deep;
    // The 2000 <b> stay open and each </p> matches nothing, which costs more than the budget of
    // 100000; the answer is then no value, not a partial count.
    for (int i = 0; i < 2000; ++i)
        deep += QStringLiteral("<b>x</p>");
    EXPECT_FALSE(ShownLetters(deep, 100'000).has_value()) << "too deep to read within the budget";
}

// Damaged pages whose repair once hid text Qt shows, or changed on a second
// repair: the repair shows what Qt shows of the page as it stands, and a
// second repair keeps it, under the usual cap and a tight one.
TEST(MarkupNesting, TheRepairShowsWhatQtShowsAndASecondRepairKeepsIt) {
    // The fourth page holds a real NUL character, the fifth a backslash and a digit 0 in the same
    // place.
    const struct {
        QString Page;
        const char* Shown; // what Qt alone shows of the page
    } cases[] = {
        {QStringLiteral("<style><head></style>Visible words"), "Visiblewords"},
        {QStringLiteral("<script><head></script>Visible words"), "Visiblewords"},
        {QStringLiteral("<title><head></title>Visible words"), "Visiblewords"},
        {QStringLiteral("<td><table><table><table><") + QChar(u'\0') +
             QStringLiteral("/<></table>"),
         ""},
        {QStringLiteral("<td><table><table><table><\\0/<></table>after"), "after"},
        {QStringLiteral("<html><head><title>T</title><style>p{}</style></head><body>text"), "text"},
        {QStringLiteral("<head><style>a</style><b>bold</b></head>tail"), ""},
    };
    for (const auto& c : cases) {
        for (const int depth : {kMaxMarkupNesting, 8}) {
            const QString repaired = CapMarkupNesting(c.Page, depth);
            EXPECT_EQ(CapMarkupNesting(repaired, depth), repaired) << c.Page.toStdString();
            const std::optional<TShownLetters> shown = ShownLetters(repaired, 1'000'000);
            ASSERT_TRUE(shown.has_value());
            // At least, not exactly: the repair may show text that Qt hides, but each letter Qt
            // shows must appear as often or more.
            EXPECT_TRUE(ShowsAtLeast(*shown, LettersOf(QString::fromUtf8(c.Shown))))
                << c.Page.toStdString() << " -> " << repaired.toStdString();
        }
    }
    // A sound page keeps its head, title and style.
    const QString sound = QStringLiteral(
        "<html><head><title>T</title><style>p{}</style></head><body><p>text</body></html>");
    // Equality guards against a repair that meets the checks above by stripping every head, title
    // and style.
    EXPECT_EQ(CapMarkupNesting(sound), sound);
}
} // namespace
