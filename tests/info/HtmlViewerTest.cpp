/*
 * Drives a real THtmlViewer over files written into a temporary collection and checks what it
 * shows, selects, scrolls to and records in its history. A test writes its pages through Fx, loads
 * them by PathText, then reads the viewer's document, caret and signals. Small files are shown
 * before the load call returns; files above kBackgroundBytes may arrive at a later event-loop
 * step, so those tests wait before looking. Several checks build on the caret, history index or
 * signal count left by the step before.
 */
#include "info/HtmlViewer.h"
#include "CollectionFixture.h"
#include "info/MarkupNesting.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThreadPool>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString Selected(const THtmlViewer& v) {
    return v.textCursor().selectedText();
}

// A file larger than THtmlViewer::kBackgroundBytes is shown at a later step.
bool Shown(const THtmlViewer& v) {
    // qWaitFor runs the event loop while waiting, so a prepared page can be delivered; a plain
    // sleep would block that. A viewer that is not loading gives true at once, ten seconds of
    // loading give false.
    return QTest::qWaitFor([&v] { return !v.Loading(); }, 10000);
}

class HtmlViewerTest : public ::testing::Test {
  protected:
    // Declared before Viewer, so the folders and the environment are set up before the viewer is
    // built and outlive it on destruction.
    TCollectionFixture Fx;
    THtmlViewer Viewer{10};
};

TEST_F(HtmlViewerTest, FindFromTheCaretWithAndWithoutMatchCase) {
    Fx.Write(QStringLiteral("HTML/f.htm"), "<p>Alpha beta BETA gamma beta</p>");
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/f.htm")));
    const QString text = Viewer.toPlainText();

    // Matching case skips the "beta" at offset 6 and selects 11 to 15. The caret then stands at
    // 15, behind the match, so the next search starts there and reaches the last word at 22.
    ASSERT_TRUE(Viewer.FindText(QStringLiteral("BETA"), true));
    EXPECT_EQ(Viewer.textCursor().selectionStart(), text.indexOf(QStringLiteral("BETA")));
    EXPECT_EQ(Viewer.textCursor().position(), Viewer.textCursor().selectionEnd()); // caret behind
    ASSERT_TRUE(Viewer.FindText(QStringLiteral("BETA"), false)); // the last "beta"
    EXPECT_EQ(Viewer.textCursor().selectionStart(), text.lastIndexOf(QStringLiteral("beta")));
    EXPECT_EQ(Selected(Viewer), QStringLiteral("beta"));

    // Nothing further: no wrap, the caret and selection stay, and stay again.
    const int caret = Viewer.textCursor().position();
    // "Alpha" stands at offset 0, before the caret at 26, so a search that wrapped would find it
    // here.
    EXPECT_FALSE(Viewer.FindText(QStringLiteral("alpha"), false));
    EXPECT_EQ(Viewer.textCursor().position(), caret);
    EXPECT_FALSE(Viewer.FindText(QStringLiteral("alpha"), false));
    EXPECT_EQ(Selected(Viewer), QStringLiteral("beta"));

    // A new load puts the caret at the start; match case refuses "alpha".
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/f.htm")));
    EXPECT_FALSE(Viewer.FindText(QStringLiteral("alpha"), true));
    EXPECT_TRUE(Viewer.FindText(QStringLiteral("alpha"), false));
}

TEST_F(HtmlViewerTest, CyrillicIsSearchedIgnoringCase) {
    Fx.Write(QStringLiteral("HTML/c.htm"), Cp1251(QStringLiteral("<p>Первая ГЛАВА</p>")));
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/c.htm")));
    // The failed search leaves the caret at the start, so the next one still has the whole text
    // ahead of it. Folding must cover Cyrillic, not just the Latin letters.
    EXPECT_FALSE(Viewer.FindText(QStringLiteral("глава"), true));
    EXPECT_TRUE(Viewer.FindText(QStringLiteral("глава"), false));
    EXPECT_EQ(Selected(Viewer), QStringLiteral("ГЛАВА"));
}

TEST_F(HtmlViewerTest, AMatchBelowTheVisiblePartComesToMidHeight) {
    std::string page = "<html><body>";
    for (int i = 0; i < 400; ++i)
        page += "<p>line " + std::to_string(i) + "</p>";
    page += "<p>TARGET</p></body></html>";
    Fx.Write(QStringLiteral("HTML/long.htm"), page);
    Viewer.resize(300, 200);
    Viewer.show();
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/long.htm")));
    ASSERT_TRUE(Viewer.FindText(QStringLiteral("TARGET"), true));
    const QRect r = Viewer.cursorRect();
    const int h = Viewer.viewport()->height();
    EXPECT_GT(r.top(), 0);
    EXPECT_LT(r.bottom(), h - 20);
    // cursorRect is in viewport coordinates, so its top is the place of the match after scrolling.
    // One line height plus two pixels is allowed around the middle.
    EXPECT_NEAR(r.top(), h / 2.0, r.height() + 2);
}

TEST_F(HtmlViewerTest, TitleFileSelectionAndClear) {
    Fx.Write(QStringLiteral("HTML/t.htm"),
             Cp1251(QStringLiteral("<html><head><title>Оглавление</title></head><body>"
                                   "<p>Текст страницы</p></body></html>")));
    const std::string file = Fx.PathText(QStringLiteral("HTML/t.htm"));
    Viewer.LoadFromFile(file);
    EXPECT_EQ(Viewer.DocumentTitle(), QStringLiteral("Оглавление"));
    EXPECT_EQ(Viewer.CurrentFile(), file);
    QTextCursor c = Viewer.textCursor();
    c.setPosition(5);
    c.setPosition(1, QTextCursor::KeepAnchor); // selected backwards
    Viewer.setTextCursor(c);
    // The length is signed: position 1 minus anchor 5 gives -4. The clipboard gets characters 1 to
    // 4 of the text, whichever end the caret is at.
    EXPECT_EQ(Viewer.SelLength(), -4);
    Viewer.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("екст"));
    Viewer.Clear();
    EXPECT_TRUE(Viewer.toPlainText().isEmpty());
    EXPECT_TRUE(Viewer.DocumentTitle().isEmpty());
    EXPECT_EQ(Viewer.SelLength(), 0);
    EXPECT_TRUE(Viewer.CurrentFile().empty());
}

TEST_F(HtmlViewerTest, PlainTextIsShownAsText) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.txt"),
             Cp1251(QStringLiteral("<b>не разметка</b> #1")));
    Viewer.LoadTextFromFile(Fx.PathText(QStringLiteral("MP3/Book/Comment.txt")));
    EXPECT_EQ(Viewer.toPlainText(), QStringLiteral("<b>не разметка</b> #1"));
}

// The notes window shows HTML notes, finds their bold mark, then plain notes: the plain text
// must not take over the format of the mark the search left selected.
TEST_F(HtmlViewerTest, PlainTextAfterAFoundBoldMarkIsNotBold) {
    Fx.Write(QStringLiteral("MP3/A/Comment.htm"), "<p>Text <b>#1</b></p>");
    Fx.Write(QStringLiteral("MP3/B/Comment.txt"), "plain notes");
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("MP3/A/Comment.htm")));
    ASSERT_TRUE(Viewer.FindText(QStringLiteral("#1"), true));
    // Confirms the starting state: the caret's format is bold now. Without it the loop below could
    // pass with nothing to prove.
    ASSERT_GT(Viewer.textCursor().charFormat().fontWeight(), QFont::Normal);

    Viewer.LoadTextFromFile(Fx.PathText(QStringLiteral("MP3/B/Comment.txt")));
    ASSERT_EQ(Viewer.toPlainText(), QStringLiteral("plain notes"));
    for (QTextBlock b = Viewer.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_LE(it.fragment().charFormat().fontWeight(), QFont::Normal)
                << it.fragment().text().toStdString();
}

TEST_F(HtmlViewerTest, LinksFollowTheRulesAndTheHistoryStaysConsistent) {
    Fx.Write(QStringLiteral("HTML/Start.htm"),
             "<html><head><title>Start</title></head><body><p><a href=\"#end\">down</a></p>"
             "<p><a href=\"ch2.htm\">two</a></p><p><a name=\"end\">end</a></p></body></html>");
    Fx.Write(QStringLiteral("HTML/ch2.htm"), "<title>Two</title><p>second</p>");
    Fx.WriteJpeg(QStringLiteral("Pic/map.jpg"), 40, 30, Qt::red);
    const std::string start = Fx.PathText(QStringLiteral("HTML/Start.htm"));
    Viewer.LoadFromFile(start);
    // Created after the first load, so that load's own history change is not counted.
    QSignalSpy changes(&Viewer, &THtmlViewer::HistoryChanged);

    // A recording, a web address, a missing page, a missing picture: nothing happens.
    for (const char* href : {"../MP3/Book/Part01.mp3", "http://example.com/x.htm", "nothere.htm",
                             "../Pic/nothere.jpg"}) {
        Q_EMIT Viewer.anchorClicked(QUrl(QString::fromUtf8(href)));
        EXPECT_EQ(Viewer.HistoryCount(), 1) << href;
        EXPECT_EQ(Viewer.CurrentFile(), start) << href;
    }
    EXPECT_EQ(changes.count(), 0);

    Q_EMIT Viewer.anchorClicked(QUrl(QStringLiteral("#end"))); // same page: an entry, no reload
    ASSERT_EQ(Viewer.HistoryCount(), 2);
    EXPECT_EQ(Viewer.HistoryEntry(0).File, start);

    Q_EMIT Viewer.anchorClicked(QUrl(QStringLiteral("CH2.HTM"))); // names match ignoring case
    ASSERT_EQ(Viewer.HistoryCount(), 3);
    EXPECT_EQ(Viewer.DocumentTitle(), QStringLiteral("Two"));

    Q_EMIT Viewer.anchorClicked(QUrl(QStringLiteral("../Pic/map.jpg"))); // the picture alone
    ASSERT_EQ(Viewer.HistoryCount(), 4);
    EXPECT_EQ(Viewer.CurrentFile(), Fx.PathText(QStringLiteral("Pic/map.jpg")));
    EXPECT_TRUE(Viewer.DocumentTitle().isEmpty());
    EXPECT_TRUE(Viewer.toHtml().contains(QStringLiteral("<img")));

    // The entries are now, newest first, map.jpg, ch2.htm, Start.htm at #end and Start.htm as
    // first loaded. Index 1 is thus the second page and index 3 the first load.
    Viewer.SetHistoryIndex(1); // back over the picture to the page
    EXPECT_EQ(Viewer.DocumentTitle(), QStringLiteral("Two"));
    Viewer.SetHistoryIndex(3);
    EXPECT_EQ(Viewer.CurrentFile(), start);
    EXPECT_EQ(Viewer.DocumentTitle(), QStringLiteral("Start"));
    // Three followed links and two moves in the history make five; the four ignored links added
    // none.
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(HtmlViewerTest, PagesShowLocalImagesAndFetchNothingElse) {
    Fx.WriteJpeg(QStringLiteral("HTML/img/pic.jpg"), 16, 8, Qt::blue);
    Fx.Write(QStringLiteral("HTML/i.htm"),
             "<p><img src=\"img/pic.jpg\"><img src=\"http://x/y.png\"></p>");
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/i.htm")));
    // The resource is asked for by the address as written in the page. The size 16 by 8 shows that
    // the picture came from the file and is no placeholder.
    const QVariant local = Viewer.document()->resource(QTextDocument::ImageResource,
                                                       QUrl(QStringLiteral("img/pic.jpg")));
    ASSERT_TRUE(local.canConvert<QImage>());
    EXPECT_EQ(local.value<QImage>().size(), QSize(16, 8));
    EXPECT_FALSE(
        Viewer.document()
            ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://x/y.png")))
            .isValid());
}

TEST_F(HtmlViewerTest, ProcessingIsReportedAroundEachLoad) {
    Fx.Write(QStringLiteral("HTML/a.htm"), "<p>a</p>");
    QSignalSpy processing(&Viewer, &THtmlViewer::Processing);
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/a.htm")));
    ASSERT_EQ(processing.count(), 2);
    EXPECT_TRUE(processing.at(0).at(0).toBool());
    EXPECT_FALSE(processing.at(1).at(0).toBool());
}

TEST_F(HtmlViewerTest, BadInputIsShownWithoutAHangOrCrash) {
    std::string garbage;
    // The fixed seed gives the same megabyte of bytes on each run. uint32_t wraps by definition,
    // and the top byte is taken because the low bits of such a generator repeat after short
    // periods.
    uint32_t x = 12345;
    for (int i = 0; i < 1 << 20; ++i) {
        x = x * 1103515245u + 12345u;
        garbage += static_cast<char>(x >> 24);
    }
    std::string broken = "<html><head><title>Broken";
    // Each round opens five elements and closes none of them, since </p> and </font> match nothing
    // open, so the nesting grows with i. The &amp lacks its semicolon, and 99999999 lies above the
    // last Unicode code point, 1114111.
    for (int i = 0; i < 60000; ++i)
        broken += "<table><tr><td><b><i>cell " + std::to_string(i) + "</p></font>&amp &#99999999;";
    ASSERT_GT(broken.size(), 3u << 20); // several megabytes
    Fx.Write(QStringLiteral("HTML/garbage.htm"), garbage);
    Fx.Write(QStringLiteral("HTML/broken.htm"), broken);
    Fx.Write(QStringLiteral("HTML/empty.htm"), "");

    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/garbage.htm")));
    ASSERT_TRUE(Shown(Viewer));
    EXPECT_FALSE(Viewer.toPlainText().isEmpty());
    Viewer.LoadTextFromFile(Fx.PathText(QStringLiteral("HTML/garbage.htm")));
    ASSERT_TRUE(Shown(Viewer));
    EXPECT_FALSE(Viewer.toPlainText().isEmpty());
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/broken.htm")));
    ASSERT_TRUE(Shown(Viewer));
    // Cell 59999 is the last one written, so finding it shows that the end was not cut off.
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("cell 59999")));
    EXPECT_TRUE(Viewer.FindText(QStringLiteral("cell 59999"), true));
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/empty.htm")));
    EXPECT_TRUE(Viewer.toPlainText().isEmpty());
    // Style sheets that import each other, and a page that shows itself as a picture.
    Fx.Write(QStringLiteral("HTML/a.css"), "@import \"b.css\"; p { color: red }");
    Fx.Write(QStringLiteral("HTML/b.css"), "@import url(a.css); @import url(http://x/y.css);");
    Fx.Write(QStringLiteral("HTML/loop.htm"),
             "<link rel=stylesheet href=a.css><p>styled<img src=loop.htm><img src=garbage.htm>");
    // This load must come to an end although a.css leads to b.css and back to a.css. The two image
    // sources are HTML and random bytes, which do not decode as pictures.
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/loop.htm")));
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("styled")));
    // The loads were garbage as a page, garbage as text, the broken page, the empty one and the
    // loop: each counts, plain text and the empty file included.
    EXPECT_EQ(Viewer.HistoryCount(), 5);
}

// The words Qt itself shows of a page must all be shown by the viewer, whose
// repair of the markup may show more but never less.
TEST_F(HtmlViewerTest, TheRepairNeverHidesTextQtWouldShow) {
    // Each page has a stray < before a closing tag that matches nothing. Simply dropping that
    // closing tag would join the < to what follows: "<</b>style>" would become "<style>" and hide
    // the rest, and "<!</b>--" would open a comment.
    const char* pages[] = {
        "<p>before <</b>style>the rest",
        "<p>one <</i>script>two three",
        "<p>left <!</b>-- middle --> right",
        "<p>a <</u>title>b <</table>style>c",
    };
    int n = 0;
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const QString name = QStringLiteral("HTML/p%1.htm").arg(n++);
        Fx.Write(name, page);
        // A bare document reads the same markup without the viewer's repair and serves as the
        // reference. Single words are compared, since the viewer may show extra text between them.
        QTextDocument alone;
        alone.setHtml(QString::fromLatin1(page));
        Viewer.LoadFromFile(Fx.PathText(name));
        const QString shown = Viewer.toPlainText();
        for (const QString& word : alone.toPlainText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(shown.contains(word))
                << word.toStdString() << " in " << shown.toStdString();
    }
}

// Counts tables along the deepest path of frames; the root and other plain frames add nothing. A
// table within a cell of another gives 1 for the inner, 2 for the outer and 2 for the root.
int TableDepth(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, TableDepth(child));
    return deepest + (qobject_cast<const QTextTable*>(frame) ? 1 : 0);
}

// Qt's layout time grows with a power of the table nesting: a page of tables
// inside tables keeps a few levels and every cell's text.
TEST_F(HtmlViewerTest, DeeplyNestedTablesKeepTheirTextAndAFewLevels) {
    std::string page;
    // Cells are left open, so each new table starts inside the "side" cell of the one before, 40
    // levels deep. The closing loop then ends them from the inside out.
    for (int i = 0; i < 40; ++i)
        page += "<table><tr><td>cell" + std::to_string(i) + " <td>side" + std::to_string(i);
    for (int i = 0; i < 40; ++i)
        page += "</td></tr></table>";
    page += "<p>after";
    Fx.Write(QStringLiteral("HTML/tables.htm"), page);
    Viewer.resize(400, 500);
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/tables.htm")));
    // Equality checks both sides: nesting stops at the limit, and the tables within it are still
    // real tables.
    EXPECT_EQ(TableDepth(Viewer.document()->rootFrame()), kMaxTableNesting);
    const QString shown = Viewer.toPlainText();
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(shown.contains(QStringLiteral("cell%1").arg(i))) << i;
        EXPECT_TRUE(shown.contains(QStringLiteral("side%1").arg(i))) << i;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("after")));
}

// A large file asked for while the viewer is on screen is prepared off the
// UI thread: the call returns before it is shown, and once shown it is whole,
// in the history, with the mark asked for meanwhile found.
TEST_F(HtmlViewerTest, ALargePageOnScreenIsPreparedInTheBackground) {
    std::string page = "<html><head><title>Large</title></head><body>";
    while (page.size() <= THtmlViewer::kBackgroundBytes)
        page += "<p>" + std::string(200, 'x') + "</p>";
    page += "<p>the end #77</p></body></html>";
    Fx.Write(QStringLiteral("HTML/small.htm"), "<p>small page</p>");
    Fx.Write(QStringLiteral("HTML/large.htm"), page);
    Viewer.resize(400, 500);
    Viewer.show();
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/small.htm")));
    ASSERT_FALSE(Viewer.Loading());
    QSignalSpy processing(&Viewer, &THtmlViewer::Processing);

    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/large.htm")));
    EXPECT_TRUE(Viewer.Loading());
    EXPECT_EQ(Viewer.HistoryCount(), 1);
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("small page")));
    // The mark is not in the page shown now, so the request has to be kept until the large page
    // replaces it.
    Viewer.FindTextWhenShown(QStringLiteral("#77"), true);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 10000));
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("the end #77")));
    EXPECT_EQ(Viewer.HistoryCount(), 2);
    EXPECT_EQ(Viewer.DocumentTitle(), QStringLiteral("Large"));
    EXPECT_EQ(Viewer.CurrentFile(), Fx.PathText(QStringLiteral("HTML/large.htm")));
    EXPECT_EQ(Selected(Viewer), QStringLiteral("#77"));
    ASSERT_EQ(processing.size(), 2);
    EXPECT_TRUE(processing[0][0].toBool());
    EXPECT_FALSE(processing[1][0].toBool());

    // A small page asked for while a large one is prepared wins.
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/large.htm")));
    ASSERT_TRUE(Viewer.Loading());
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/small.htm")));
    EXPECT_FALSE(Viewer.Loading());
    // Gives a late result of the dropped load time to arrive, if one were still delivered. The
    // history holds small, large, small: the dropped load left no entry.
    QTest::qWait(300);
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("small page")));
    EXPECT_EQ(Viewer.HistoryCount(), 3);

    // A clear ends the load under way, and nothing shows up later.
    processing.clear();
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/large.htm")));
    ASSERT_TRUE(Viewer.Loading());
    Viewer.Clear();
    EXPECT_FALSE(Viewer.Loading());
    // Even a load that is cleared away gives its closing false signal, so the pair stays complete.
    ASSERT_EQ(processing.size(), 2);
    EXPECT_FALSE(processing[1][0].toBool());
    QTest::qWait(300);
    EXPECT_TRUE(Viewer.toPlainText().isEmpty());
    EXPECT_EQ(Viewer.HistoryCount(), 3);
}

// Back in the history to a large page: it comes back at later steps, at the
// place it was left; an entry asked for meanwhile wins.
TEST_F(HtmlViewerTest, BackInTheHistoryALargePageComesBackAtItsPlace) {
    // The place is far down, well above the end (which the scroll bar must reach).
    std::string page = "<html><body>";
    // About half of the filler comes before the mark and the rest after it, to more than 1024
    // bytes past the threshold, so the page is large enough for a background load.
    while (page.size() <= THtmlViewer::kBackgroundBytes / 2)
        page += "<p>" + std::string(200, 'x') + "</p>";
    page += "<p>the middle #77</p>";
    while (page.size() <= THtmlViewer::kBackgroundBytes + 1024)
        page += "<p>" + std::string(200, 'x') + "</p>";
    page += "</body></html>";
    Fx.Write(QStringLiteral("HTML/large.htm"), page);
    Fx.Write(QStringLiteral("HTML/small.htm"), "<p>small page</p>");
    const std::string large = Fx.PathText(QStringLiteral("HTML/large.htm"));
    const std::string small = Fx.PathText(QStringLiteral("HTML/small.htm"));
    Viewer.resize(400, 500);
    Viewer.show();
    Viewer.LoadFromFile(large);
    ASSERT_TRUE(Shown(Viewer));
    ASSERT_TRUE(Viewer.FindText(QStringLiteral("#77"), true));
    // The search scrolled to the mark; this offset is what the history must bring back. The check
    // against 1000 rules out a place near the top, where a reset scroll bar would look right.
    const int place = Viewer.verticalScrollBar()->value();
    ASSERT_GT(place, 1000);
    Viewer.LoadFromFile(small);

    Viewer.SetHistoryIndex(1); // entry 0 is the newest
    EXPECT_TRUE(Viewer.Loading());
    EXPECT_EQ(Viewer.HistoryIndex(), 1);
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("small page")));
    ASSERT_TRUE(Shown(Viewer));
    EXPECT_EQ(Viewer.CurrentFile(), large);
    EXPECT_EQ(Viewer.verticalScrollBar()->value(), place);

    Viewer.SetHistoryIndex(0);
    // The first step shows the small page; this one starts preparing the large page again, leaving
    // a load to be overtaken.
    Viewer.SetHistoryIndex(1);
    ASSERT_TRUE(Viewer.Loading());
    Viewer.SetHistoryIndex(0); // forward again before it is back
    EXPECT_FALSE(Viewer.Loading());
    // Letting the worker finish and then running the event loop gives a late result the chance to
    // arrive; without both waits the checks could pass too early.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100);
    EXPECT_EQ(Viewer.CurrentFile(), small);
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("small page")));
    EXPECT_EQ(Viewer.HistoryIndex(), 0);
}

} // namespace
