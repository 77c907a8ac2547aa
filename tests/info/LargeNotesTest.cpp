// Notes too large to read at a track start: prepared off the UI thread for
// the information window and the notes browser alike, shown whole, never the
// notes of a track that is no longer the current one.
#include "CollectionFixture.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"
#include "info/InfoWindow.h"
#include "info/NotesWindow.h"
#include "info/PagePreparation.h"

#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Notes larger than a viewer reads at once: a link, a red word and the first
// track's mark at the top, the second track's mark at the very end.
std::string LargeNotes(const std::string& word) {
    std::string page = "<html><body><p><a href=\"other.htm\">" + word +
                       " link</a> <font color=\"#ff0000\">red</font> #1 first</p>";
    while (page.size() <= static_cast<size_t>(THtmlViewer::kBackgroundBytes))
        page += "<p>" + word + " " + std::string(200, 'x') + "</p>";
    return page + "<p>#2 " + word + " end</p></body></html>";
}

class LargeNotesTest : public ::testing::Test {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        SetMessageHandler([this](const QString& text) { Messages.push_back(text); });
        Info->SetNotesWindow(Browser.get());
        Browser->resize(377, 429);
        Browser->show(); // the notes browser follows the track
    }
    void TearDown() override { SetMessageHandler({}); }
    std::vector<THtmlViewer*> Viewers() const { return {Info->HTMLViewer, Browser->EmbeddedWB1}; }
    bool AllShown() const {
        return QTest::qWaitFor(
            [this] { return !Info->HTMLViewer->Loading() && !Browser->EmbeddedWB1->Loading(); },
            10000);
    }
    // Every preparation made so far has handed its result over (or dropped it).
    static void EveryPreparationDone() {
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(100);
    }

    TCollectionFixture Fx;
    std::unique_ptr<TForm2> Browser = std::make_unique<TForm2>();
    std::unique_ptr<TInfForm2> Info = std::make_unique<TInfForm2>();
    std::vector<QString> Messages;
};

TEST_F(LargeNotesTest, AreReadOffTheUiThreadAndShownAsSmallNotesAre) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), LargeNotes("book"));
    SetTracks({{1, "Book\\Part01"}, {1, "Book\\Part02"}});
    Session().SetCurrentTrack(1);
    Info->TrackOpenedReaction(1);
    // The track start goes on at once; the notes come at later steps.
    for (THtmlViewer* viewer : Viewers()) {
        EXPECT_TRUE(viewer->Loading());
        EXPECT_TRUE(viewer->toPlainText().isEmpty());
    }
    EXPECT_TRUE(Info->TextBtn->isEnabled());
    ASSERT_TRUE(AllShown());

    // What a viewer shows of notes small enough to be read at once.
    QTextDocument whole;
    whole.setHtml(
        PreparedContent(Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")), TLinkKind::Page));
    for (THtmlViewer* viewer : Viewers()) {
        SCOPED_TRACE(viewer == Info->HTMLViewer ? "information window" : "notes browser");
        const QString text = viewer->toPlainText();
        EXPECT_TRUE(text == whole.toPlainText());
        EXPECT_TRUE(text.contains(QStringLiteral("#2 book end")));
        EXPECT_EQ(viewer->CurrentFile(), Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")));
        // The second track's mark, at the very end, is selected.
        EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("#2"));
        EXPECT_EQ(viewer->textCursor().selectionStart(), text.indexOf(QStringLiteral("#2 book")));
        // Links, colours and the notes' font as ever.
        const QTextCursor link = viewer->document()->find(QStringLiteral("book link"));
        EXPECT_EQ(link.charFormat().anchorHref(), QStringLiteral("other.htm"));
        const QTextCursor red = viewer->document()->find(QStringLiteral("red"));
        EXPECT_EQ(red.charFormat().foreground().color(), QColor(0xff, 0, 0));
        EXPECT_EQ(viewer->document()->defaultFont().family(), QStringLiteral("Arial"));
        EXPECT_EQ(viewer->document()->defaultFont().pointSize(), 10);
    }
    // On screen, the mark is scrolled into view.
    THtmlViewer* shown = Browser->EmbeddedWB1;
    const QRect mark = shown->cursorRect();
    EXPECT_GT(shown->verticalScrollBar()->value(), 0);
    EXPECT_GE(mark.top(), 0);
    EXPECT_LE(mark.bottom(), shown->viewport()->height());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(LargeNotesTest, LargeTextNotesAreReadOffTheUiThreadAsWell) {
    std::string notes = "#1 first\r\n";
    while (notes.size() <= static_cast<size_t>(THtmlViewer::kBackgroundBytes))
        notes += "<b>not markup</b> " + std::string(200, 'x') + "\r\n";
    notes += "#2 end\r\n";
    Fx.Write(QStringLiteral("MP3/Book/Comment.txt"), notes);
    SetTracks({{1, "Book\\Part01"}, {1, "Book\\Part02"}});
    Session().SetCurrentTrack(1);
    Info->TrackOpenedReaction(1);
    EXPECT_TRUE(Info->HTMLViewer->Loading());
    ASSERT_TRUE(AllShown());
    QTextDocument whole; // what a viewer shows of small text notes
    whole.setPlainText(
        PreparedContent(Fx.PathText(QStringLiteral("MP3/Book/Comment.txt")), TLinkKind::Ignored));
    for (THtmlViewer* viewer : Viewers()) {
        EXPECT_TRUE(viewer->toPlainText() == whole.toPlainText());
        EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("<b>not markup</b>")));
        EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("#2"));
    }
}

// The first track's notes are still being read when the second track starts:
// whatever the second track has, the first one's notes never show up.
TEST_F(LargeNotesTest, ATrackStartedMeanwhileShowsOnlyItsOwnNotes) {
    struct TCase {
        const char* Name;
        std::string Notes; // of the second track; empty: none
    };
    const TCase cases[] = {{"large notes", LargeNotes("poems")},
                           {"small notes", "<p>poems #1 small</p>"},
                           {"no notes", ""}};
    int i = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string book = "Book" + std::to_string(i);
        const std::string poems = "Poems" + std::to_string(i++);
        Fx.Write(QString::fromStdString("MP3/" + book + "/Comment.htm"), LargeNotes("book"));
        if (c.Notes.empty())
            Fx.MakeFolder(QString::fromStdString("MP3/" + poems));
        else
            Fx.Write(QString::fromStdString("MP3/" + poems + "/Comment.htm"), c.Notes);
        SetTracks({{1, book + "\\Part01"}, {2, poems + "\\P1"}});
        Session().SetCurrentTrack(0);
        Info->TrackOpenedReaction(0);
        ASSERT_TRUE(Info->HTMLViewer->Loading());

        Session().SetCurrentTrack(1);
        Info->TrackOpenedReaction(1);
        if (c.Notes.size() > 0 && c.Notes.size() < 100) { // small notes are shown at once
            for (THtmlViewer* viewer : Viewers())
                EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("poems #1")));
        }
        std::vector<QString> seen; // each text a viewer showed from here on
        std::vector<QMetaObject::Connection> watches;
        for (THtmlViewer* viewer : Viewers())
            watches.push_back(
                QObject::connect(viewer, &QTextEdit::textChanged, viewer,
                                 [&seen, viewer] { seen.push_back(viewer->toPlainText()); }));
        ASSERT_TRUE(AllShown());
        EveryPreparationDone();
        for (const QMetaObject::Connection& watch : watches)
            QObject::disconnect(watch);

        for (const QString& text : seen)
            EXPECT_FALSE(text.contains(QStringLiteral("book"))) << text.left(80).toStdString();
        for (THtmlViewer* viewer : Viewers()) {
            EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("book")));
            if (c.Notes.empty()) {
                EXPECT_TRUE(viewer->toPlainText().isEmpty());
            } else {
                EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("poems")));
                EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("#1"));
            }
        }
        EXPECT_EQ(Info->TextBtn->isEnabled(), !c.Notes.empty());
    }
    EXPECT_TRUE(Messages.empty());
}

// The windows go (the player ends) while the notes are being read: nothing is
// delivered to them, and a viewer that asked for the same file meanwhile still
// gets it from the preparation they shared.
TEST_F(LargeNotesTest, WindowsGoneWhileNotesAreReadLeaveNothingBehind) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), LargeNotes("book"));
    SetTracks({{1, "Book\\Part01"}});
    Session().SetCurrentTrack(0);
    THtmlViewer other(0);
    Info->TrackOpenedReaction(0);
    other.LoadFromFile(Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")));
    ASSERT_TRUE(Info->HTMLViewer->Loading());
    ASSERT_TRUE(Browser->EmbeddedWB1->Loading());
    ASSERT_TRUE(other.Loading());

    Info.reset();
    Browser.reset();
    ASSERT_TRUE(QTest::qWaitFor([&other] { return !other.Loading(); }, 10000));
    EXPECT_TRUE(other.toPlainText().contains(QStringLiteral("#2 book end")));
    EveryPreparationDone();
    EXPECT_TRUE(Messages.empty());
}

} // namespace
