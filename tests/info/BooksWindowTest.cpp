/*
 * Drives the books window as a reader would, by opening pages, clicking buttons and pressing keys,
 * and checks the caption, history list, clipboard and visibility that result. Each test writes
 * HTML pages through the collection fixture, opens them by name with ShowBooksPage and then
 * inspects the window's widgets directly. Messages and copy questions go into two vectors on the
 * test object, so a test can count them and choose the answer in advance. A page must be written
 * before the call that opens it, because a missing page is a case with its own behaviour.
 */
#include "info/BooksWindow.h"
#include "CollectionFixture.h"
#include "controls/MessageBox.h"
#include "info/FindDialog.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole page is encoded as Cp1251 bytes, so Cyrillic bodies reach the viewer in that encoding.
// Title and body go in unescaped, which lets callers pass markup as the body.
std::string TitledPage(const QString& title, const QString& body) {
    return Cp1251(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                      .arg(title, body));
}

// GoogleTest builds a new object for each test, so history, messages and questions start empty
// every time.
class BooksWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageHandler([this](const QString& text) { Messages.push_back(text); });
        // Answer is read when the question is asked, not here, so a test can change it between two
        // copies.
        Books.SetConfirmHandler([this](const QString& text) {
            Questions.push_back(text);
            return Answer;
        });
        // The clipboard is shared by the whole process; text left by an earlier test could
        // otherwise satisfy a check.
        QApplication::clipboard()->clear();
    }
    // The message handler is set outside this object but captures it, so it must be removed before
    // the object is destroyed.
    void TearDown() override { SetMessageHandler({}); }

    // The anchor goes to start and the cursor to end, so an end below start gives a backwards
    // selection. The cursor is a copy, and the viewer's selection changes only with setTextCursor.
    void Select(int start, int end) {
        QTextCursor c(Books.Viewer->document());
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        Books.Viewer->setTextCursor(c);
    }

    // Members are built in this order and destroyed in reverse, so the collection exists before
    // the window and outlives it.
    TCollectionFixture Fx;
    TCommonForm Books;
    std::vector<QString> Messages;
    std::vector<QString> Questions;
    // The default refuses, so a test that wants a large copy to go through must set it to true.
    bool Answer = false;
};

TEST_F(BooksWindowTest, ElevenPagesKeepTheLastTenAndTheButtonsFollowTheIndex) {
    // Eleven pages are one more than the history holds, which forces the oldest, p1, out.
    for (int n = 1; n <= 11; ++n)
        Fx.Write(QStringLiteral("HTML/p%1.htm").arg(n),
                 TitledPage(QStringLiteral("Page %1").arg(n), QStringLiteral("<p>text</p>")));
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("Books"));
    // The window is not shown in this test, so isVisible would be false regardless; isVisibleTo
    // tells whether the button itself is hidden.
    EXPECT_FALSE(Books.HistoryButton->isVisibleTo(&Books));
    for (int n = 1; n <= 11; ++n)
        Books.ShowBooksPage(QStringLiteral("p%1.htm").arg(n).toStdString());

    // These counts are asserted because item(9) below would be null in a shorter list.
    ASSERT_EQ(Books.Viewer->HistoryCount(), 10);
    ASSERT_EQ(Books.Histories->count(), 10);
    // Row 0 is the newest, so row n holds page 11 - n: row 0 is Page 11 and row 9 is Page 2.
    EXPECT_EQ(Books.Histories->item(0)->text(), QStringLiteral("..\\HTML\\p11.htm--Page 11"));
    EXPECT_EQ(Books.Histories->item(9)->text(), QStringLiteral("..\\HTML\\p2.htm--Page 2"));
    EXPECT_EQ(Books.Histories->currentRow(), 0);
    EXPECT_TRUE(Books.HistoryButton->isVisibleTo(&Books));
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("Page 11"));
    EXPECT_TRUE(Books.BackButton->isEnabled());
    EXPECT_FALSE(Books.FwdButton->isEnabled());

    // Back raises the index by one per click, so nine clicks go from 0 to 9, the last of the ten
    // entries.
    for (int i = 0; i < 9; ++i)
        Books.BackButton->click();
    EXPECT_EQ(Books.Viewer->HistoryIndex(), 9);
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("Page 2"));
    EXPECT_FALSE(Books.BackButton->isEnabled()); // the oldest page
    EXPECT_TRUE(Books.FwdButton->isEnabled());
    EXPECT_EQ(Books.Histories->currentRow(), 9);

    // Forward lowers the index from 9 to 8, and 11 - 8 gives Page 3.
    Books.FwdButton->click();
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("Page 3"));
    EXPECT_TRUE(Books.BackButton->isEnabled());

    Books.HistoriesClick(0); // the list jumps straight to the newest
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("Page 11"));
    EXPECT_FALSE(Books.FwdButton->isEnabled());
}

// The window system names a window with an empty caption after the program;
// a page without a title leaves the caption blank instead.
TEST_F(BooksWindowTest, APageWithoutATitleLeavesTheCaptionBlank) {
    Fx.Write(QStringLiteral("HTML/a.htm"), TitledPage(QStringLiteral("A"), QStringLiteral("a")));
    Fx.Write(QStringLiteral("HTML/plain.htm"), "<html><body><p>no title</p></body></html>");
    // The caption must hold something yet trim to nothing; a truly empty one fails.
    auto blank = [this] {
        return !Books.windowTitle().isEmpty() && Books.windowTitle().trimmed().isEmpty();
    };
    Books.ShowBooksPage("a.htm");
    Books.ShowBooksPage("plain.htm"); // a history change
    EXPECT_TRUE(blank()) << Books.windowTitle().toStdString();
    Books.BackButton->click();
    EXPECT_EQ(Books.windowTitle(), QStringLiteral("A"));
    Books.FwdButton->click(); // the buttons set it too
    EXPECT_TRUE(blank()) << Books.windowTitle().toStdString();
}

TEST_F(BooksWindowTest, TheButtonsAreOffWhileALoadRuns) {
    Fx.Write(QStringLiteral("HTML/a.htm"), TitledPage(QStringLiteral("A"), QStringLiteral("a")));
    Fx.Write(QStringLiteral("HTML/b.htm"), TitledPage(QStringLiteral("B"), QStringLiteral("b")));
    Books.ShowBooksPage("a.htm");
    Books.ShowBooksPage("b.htm");
    std::vector<bool> backDuringLoad;
    // Connected after both pages are open, so only the load started by Back is recorded. The
    // buttons are sampled at the moment loading begins, and either one being enabled counts as
    // true.
    QObject::connect(Books.Viewer, &THtmlViewer::Processing, &Books, [&](bool on) {
        if (on)
            backDuringLoad.push_back(Books.BackButton->isEnabled() || Books.FwdButton->isEnabled());
    });
    Books.BackButton->click();
    // The click is checked without running the event loop, so the load has to begin within the
    // click itself.
    ASSERT_EQ(backDuringLoad.size(), 1u);
    EXPECT_FALSE(backDuringLoad[0]);
    EXPECT_TRUE(Books.FwdButton->isEnabled());
}

TEST_F(BooksWindowTest, TheStartPageInAnotherLetterCaseDoesNotReload) {
    std::string body;
    // Three hundred paragraphs are far taller than the 300 pixel window, which gives the scroll
    // bar a range to move in.
    for (int i = 0; i < 300; ++i)
        body += "<p>line " + std::to_string(i) + "</p>";
    Fx.Write(QStringLiteral("HTML/Start.htm"),
             TitledPage(QStringLiteral("Start"), QString::fromStdString(body)));
    Books.resize(400, 300);
    Books.show();
    Books.ShowBooksPage("Start.htm");
    Books.Viewer->verticalScrollBar()->setValue(500);
    // The bar clamps the value to its range, so the position is read back rather than assumed to
    // be 500.
    const int scrolled = Books.Viewer->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // The spy starts after the first load, so a count of zero means neither later call began
    // another one.
    QSignalSpy processing(Books.Viewer, &THtmlViewer::Processing);
    Books.ShowBooksPage("START.HTM");
    Books.ShowBooksPage("Start.htm");
    EXPECT_EQ(processing.count(), 0);
    EXPECT_EQ(Books.Viewer->HistoryCount(), 1);
    EXPECT_EQ(Books.Viewer->verticalScrollBar()->value(), scrolled);
}

TEST_F(BooksWindowTest, TheStartPageFromAnOlderEntryDropsTheNewerOnes) {
    for (const char* name : {"Start", "p1", "p2"})
        Fx.Write(QStringLiteral("HTML/%1.htm").arg(QString::fromUtf8(name)),
                 TitledPage(QString::fromUtf8(name), QStringLiteral("x")));
    Books.ShowBooksPage("Start.htm");
    Books.ShowBooksPage("p1.htm");
    Books.ShowBooksPage("p2.htm");
    // The history is now p2, p1, Start from newest to oldest, with index 1 current.
    Books.BackButton->click(); // p1 current, p2 newer
    Books.ShowBooksPage("Start.htm");
    // Dropping p2 and adding Start leaves three entries again, so the count alone proves little;
    // the rows show the change. The older Start stays, since a repeated page is merged only when
    // it is the current one.
    ASSERT_EQ(Books.Viewer->HistoryCount(), 3);
    EXPECT_EQ(Books.Histories->item(0)->text(), QStringLiteral("..\\HTML\\Start.htm--Start"));
    EXPECT_EQ(Books.Histories->item(1)->text(), QStringLiteral("..\\HTML\\p1.htm--p1"));
    EXPECT_EQ(Books.Histories->item(2)->text(), QStringLiteral("..\\HTML\\Start.htm--Start"));
}

TEST_F(BooksWindowTest, AMissingStartPageHidesTheWindowOnlyWhenAPageWasShown) {
    Books.show();
    Books.ShowBooksPage("Start.htm"); // nothing loaded yet, nothing found
    EXPECT_TRUE(Books.isVisible());
    Fx.Write(QStringLiteral("HTML/other.htm"),
             TitledPage(QStringLiteral("O"), QStringLiteral("o")));
    Books.ShowBooksPage("other.htm");
    // Start.htm was never written. With other.htm on display, this call clears the viewer and
    // hides the window, without any message.
    Books.ShowBooksPage("Start.htm");
    EXPECT_FALSE(Books.isVisible());
    EXPECT_TRUE(Books.Viewer->toPlainText().isEmpty());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BooksWindowTest, FindReportsTheEndOfTheTextAndDoesNotWrap) {
    Fx.Write(QStringLiteral("HTML/f.htm"),
             TitledPage(QStringLiteral("F"), QStringLiteral("<p>Слово слово СЛОВО</p>")));
    Books.ShowBooksPage("f.htm");
    // The words begin at 0, 6 and 12. With case matched, only the one at 6 fits, so the first
    // search must skip the capitalised word at 0.
    Books.FindDialog->SetFindText(QStringLiteral("слово"));
    Books.FindDialog->SetMatchCase(true);
    Books.FindDialogFind();
    EXPECT_EQ(Books.Viewer->textCursor().selectionStart(), 6);
    EXPECT_TRUE(Messages.empty());
    Books.FindDialogFind(); // no further lower-case match
    Books.FindDialogFind(); // and still none: no wrap
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0], QStringLiteral("Достигнут конец текста. Строка не найдена: \"слово\""));
    // A failed search leaves the last match selected, which is also where the next search starts.
    EXPECT_EQ(Books.Viewer->textCursor().selectionStart(), 6);
    // Ignoring case, the search goes on past the match at 6 and reaches the upper-case word at 12.
    Books.FindDialog->SetMatchCase(false);
    Books.FlatSpeedButton1->click(); // the dialog's own button searches
    EXPECT_TRUE(Books.FindDialog->isVisible());
    // The button is found by its caption, so changing that text in the dialog breaks this test.
    QPushButton* findNext = nullptr;
    for (QPushButton* b : Books.FindDialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Найти далее"))
            findNext = b;
    ASSERT_NE(findNext, nullptr);
    findNext->click();
    EXPECT_EQ(Books.Viewer->textCursor().selectedText(), QStringLiteral("СЛОВО"));
    // Still the two earlier messages: a successful search adds none.
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(BooksWindowTest, SelectionsAboveThirtyTwoThousandCharactersAskFirst) {
    Fx.Write(QStringLiteral("HTML/big.htm"),
             TitledPage(QStringLiteral("Big"), QString(40000, QLatin1Char('x'))));
    Books.ShowBooksPage("big.htm");
    struct TCase {
        int Start, End;
        bool Answer;
        bool Asked;
        // The limit is inclusive: 32000 characters are copied without a question, 32001 ask first.
        // The length is measured regardless of direction, so 32001 down to 0 asks too.
        int Copied; // clipboard length afterwards, -1 for untouched
    } cases[] = {
        {0, 32000, false, false, 32000}, {0, 32001, false, true, -1},
        {0, 32001, true, true, 32001},   {32001, 0, false, true, -1}, // selected backwards
        {100, 200, false, false, 100},
    };
    for (const TCase& c : cases) {
        // A known text tells a refused copy apart from one that changed the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        Questions.clear();
        Answer = c.Answer;
        Select(c.Start, c.End);
        Books.CopyBtn->click();
        EXPECT_EQ(!Questions.empty(), c.Asked) << c.Start << "-" << c.End;
        const QString clip = QApplication::clipboard()->text();
        if (c.Copied < 0)
            EXPECT_EQ(clip, QStringLiteral("untouched"));
        else
            EXPECT_EQ(clip.size(), c.Copied);
    }
    Questions.clear();
    Select(0, 32001);
    // Called directly, the method asks the same question as the button. Answer is still false from
    // the last case, so nothing is copied.
    Books.CopySelection();
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0], QStringLiteral("Выделенный фрагмент превышает размер буфера. Возможна "
                                           "потеря информации при копировании."));
}

// The listener's own box: the click returns at once, and the copy waits for OK.
TEST_F(BooksWindowTest, WithoutAHandlerABoxAsksAndTheCopyComesWithItsOk) {
    Fx.Write(QStringLiteral("HTML/big.htm"),
             TitledPage(QStringLiteral("Big"), QString(40000, QLatin1Char('x'))));
    Books.ShowBooksPage("big.htm");
    // An empty handler removes the fixture's one, so the window puts up its own box as a child
    // widget.
    Books.SetConfirmHandler({});
    // Cancel comes first, so the second round also shows that a refusal does not stop the window
    // from asking again.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        Select(0, 32001);
        Books.CopyBtn->click();
        // QPointer turns null once the box is deleted, which the wait below relies on. Without
        // that wait, the next round could find the old box.
        QPointer<QMessageBox> box = Books.findChild<QMessageBox*>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"))
            << "nothing is copied before the answer";
        box->button(answer)->click();
        EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isNull(); }, 5000)) << "the box goes";
        EXPECT_EQ(QApplication::clipboard()->text().size(),
                  answer == QMessageBox::Ok ? 32001 : QStringLiteral("untouched").size());
    }
    EXPECT_TRUE(Questions.empty());
}

TEST_F(BooksWindowTest, CtrlCWithAnyOtherModifiersCopiesThroughTheLimit) {
    Fx.Write(QStringLiteral("HTML/k.htm"),
             TitledPage(QStringLiteral("K"), QString(33000, QLatin1Char('k'))));
    Books.ShowBooksPage("k.htm");
    Select(0, 10);
    QTest::keyClick(Books.Viewer, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(10, QLatin1Char('k')));
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    // This passes the 32000 limit, and Answer is still false, so the key press asks once and is
    // refused.
    Select(0, 32500);
    QTest::keyClick(Books.Viewer, Qt::Key_C, Qt::ControlModifier); // Cancel: nothing copied
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    QTest::keyClick(Books.Viewer, Qt::Key_C); // a plain C copies nothing
    // The 32500 characters are still selected, so a copy attempt by the plain key would have
    // raised the count to 2.
    EXPECT_EQ(Questions.size(), 1u);
}

TEST_F(BooksWindowTest, TheHistoryButtonTogglesTheListAndClosingOnlyHides) {
    Fx.Write(QStringLiteral("HTML/a.htm"), TitledPage(QStringLiteral("A"), QStringLiteral("a")));
    // Histories can report itself visible only when the window holding it is shown.
    Books.show();
    Books.ShowBooksPage("a.htm");
    Books.HistoryButton->click();
    EXPECT_TRUE(Books.Histories->isVisible());
    EXPECT_TRUE(Books.HistoryButton->Down());
    Books.HistoryButton->click();
    EXPECT_FALSE(Books.Histories->isVisible());
    EXPECT_FALSE(Books.HistoryButton->Down());
    Books.close();
    EXPECT_FALSE(Books.isVisible());
    EXPECT_EQ(Books.Viewer->HistoryCount(), 1); // the viewer and its history survive
}

} // namespace

namespace {
TEST_F(BooksWindowTest, ALinkUnderTheMouseTurnsRed) {
    Fx.Write(QStringLiteral("HTML/l.htm"),
             TitledPage(QStringLiteral("L"),
                        QStringLiteral("<p>plain text <a href=\"x.htm\">the link</a></p>")));
    Books.resize(400, 300);
    Books.show();
    Books.ShowBooksPage("l.htm");
    QTextCursor c(Books.Viewer->document());
    // In "plain text the link" the word starts at offset 15, used here as the document position.
    c.setPosition(static_cast<int>(Books.Viewer->toPlainText().indexOf(QStringLiteral("link"))));
    // The cursor rectangle sits at the left edge of the letter, so three pixels to the right puts
    // the point inside the link.
    const QPoint onLink = Books.Viewer->cursorRect(c).center() + QPoint(3, 0);
    QTest::mouseMove(Books.Viewer->viewport(), onLink);
    ASSERT_EQ(Books.Viewer->extraSelections().size(), 1);
    const auto& hovered = Books.Viewer->extraSelections().front();
    // The highlight spans the whole link, not just the word under the pointer.
    EXPECT_EQ(hovered.cursor.selectedText(), QStringLiteral("the link"));
    EXPECT_EQ(hovered.format.foreground().color(), QColor(Qt::red));
    QTest::mouseMove(Books.Viewer->viewport(), QPoint(2, 2)); // off the link again
    EXPECT_TRUE(Books.Viewer->extraSelections().isEmpty());
}
} // namespace
