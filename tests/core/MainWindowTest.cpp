// The skinned main window: shape, layout, drag rule, Ctrl+D and the window
// toggles, without any collection.
#include "core/MainWindow.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/PlayerVersion.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "controls/FlatButton.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "controls/UrlLabel.h"
#include "core/SkinLabel.h"
#include "platform/Errors.h"
#include "platform/Executable.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the skinned main form from outside: first its region, drag rule and version text as
// separate pieces, then a real form built afresh for each fixture test. The tests either call a
// reaction directly or send Qt events, then read back the widgets, the session or the form's
// position. The fixture sends settings to a temporary folder before the form exists. The session,
// message handler, cursor override and CollectionLoaded listeners are reached from outside the
// form, so a test that changes the handler or the listeners has to put them back.
TEST(MainWindowRegion, IsTheUnionOfTheSixRectangles) {
    const QRegion region = MainWindowRegion();
    struct TCase {
        int X, Y;
        bool Inside;
    };
    // Most points come in pairs on either side of an edge. In row 1 the shape covers 264 but not
    // 265, and starts again by 494; rows 3 and 4 widen by one pixel at each end, which rounds the
    // corners. Row 91 is outside although the window is 92 px high.
    const TCase cases[] = {
        {0, 0, false},   {624, 0, false}, {2, 1, true},     {1, 1, false},   {264, 1, true},
        {265, 1, false}, {494, 1, true},  {622, 1, true},   {623, 1, false}, {1, 2, true},
        {274, 2, true},  {275, 2, false}, {490, 2, false},  {623, 2, true},  {0, 3, false},
        {1, 3, true},    {623, 3, true},  {624, 3, false},  {0, 4, true},    {624, 90, true},
        {300, 90, true}, {0, 91, false},  {300, 91, false}, {400, 2, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(region.contains(QPoint(c.X, c.Y)), c.Inside) << c.X << "," << c.Y;
}

TEST(SkinDrag, FollowsOnlyAfterMoreThanFivePixels) {
    struct TCase {
        int Dx, Dy;
        bool Drags;
    };
    // Each axis is measured on its own: (-5, 5) is about 7 px away in a straight line and still
    // does not drag, while 6 px along one axis is enough in either direction.
    const TCase cases[] = {{5, 0, false}, {0, 5, false}, {-5, 5, false},
                           {6, 0, true},  {0, -6, true}, {3, 6, true}};
    for (const TCase& c : cases) {
        // A new object for each row, because a drag that has started stays started.
        TSkinDrag drag;
        drag.Press({100, 100});
        EXPECT_EQ(drag.Move({100 + c.Dx, 100 + c.Dy}), c.Drags) << c.Dx << "," << c.Dy;
    }
    TSkinDrag once;
    once.Press({0, 0});
    EXPECT_TRUE(once.Move({7, 0}));
    EXPECT_TRUE(once.Move({1, 0})) << "once started the drag goes on near the press point";
    once.Release();
    // Release forgets the press point, so even a move of 20 px means nothing until the next press.
    EXPECT_FALSE(once.Move({20, 20}));
}

// Members are destroyed in reverse order of declaration: the form goes first, while its folder,
// session and environment still exist. Keep that order when adding a member.
class MainWindowTest : public ::testing::Test {
  protected:
    TEnvGuards Env;             // put back once everything else is gone
    TSessionScope FreshSession; // made before the rest, gone after it
    void SetUp() override {
        // Must come before the settings are reset and the form is made, so that what they read and
        // write stays in the temporary folder and not in the user's own settings.
        Env.Set("MP3PLAYER_CONFIG_DIR", Config.path().toUtf8());
        ResetSettings();
        Form = std::make_unique<TMainForm>();
        // Creation has two steps, the constructor and this call; the tests expect a form that has
        // been through both.
        Form->FormCreate();
    }
    QTemporaryDir Config;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainWindowTest, IsTheFramelessStripWithItsNameAndTimers) {
    EXPECT_EQ(Form->objectName(), QStringLiteral("TMainForm"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("mp3 player"));
    EXPECT_EQ(Form->size(), QSize(625, 92));
    EXPECT_TRUE(Form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form->mask(), MainWindowRegion());
    // Just Timer2 runs on a fresh form. It is the watch for discs that the last test of this file
    // waits on.
    EXPECT_FALSE(Form->Timer1->isActive());
    EXPECT_TRUE(Form->Timer2->isActive());
    EXPECT_FALSE(Form->Timer3->isActive());
    EXPECT_EQ(Form->Timer1->interval(), 500);
    EXPECT_EQ(Form->Timer2->interval(), 500);
    EXPECT_EQ(Form->Timer3->interval(), 100);
    // The literal pins the look of the text and has to be changed along with the build's version;
    // the next line checks that the label really follows PlayerVersion().
    EXPECT_EQ(Form->VersionLabel->text(), QStringLiteral("v. 1.00"));
    EXPECT_EQ(Form->VersionLabel->text(), SkinVersionText(PlayerVersion())) << "from the build";
    EXPECT_EQ(Session().UpdateAddress, std::string(kPublisherAddress));
}

TEST_F(MainWindowTest, ButtonsStandAtTheirPlacesWithHintsGroupsAndStartState) {
    struct TCase {
        TMyFlatSpeedButton* Button;
        QRect Geometry;
        const char* Hint;
        // Buttons with the same non-zero number exclude one another, as the four play modes in
        // group 4 do. Groups 2, 8 and 9 have one button each here.
        int Group;
        bool Down, Enabled;
    };
    const TMainForm& f = *Form;
    // Repeat All is the one button that starts down. The catalog and information buttons start
    // disabled, since there is no collection to show.
    const TCase cases[] = {
        {f.PauseBtn, {526, 20, 35, 18}, "Pause", 0, false, true},
        {f.PlayBtn, {526, 38, 35, 28}, "Play", 0, false, true},
        {f.StopBtn, {526, 66, 35, 18}, "Stop", 0, false, true},
        {f.PrevBtn, {511, 38, 15, 28}, "Previous", 0, false, true},
        {f.NextBtn, {561, 38, 15, 28}, "Next", 0, false, true},
        {f.VolUpBtn, {245, 38, 27, 11}, "Volume Up", 0, false, true},
        {f.VolNoBtn, {245, 49, 27, 11}, "Mute", 2, false, true},
        {f.VolDownBtn, {245, 60, 27, 11}, "Volume Down", 0, false, true},
        {f.RepeatBtn, {287, 61, 29, 21}, "Repeat Current", 4, false, true},
        {f.RepDiskBtn, {316, 61, 29, 21}, "Repeat Group", 4, false, true},
        {f.RepAllBtn, {345, 61, 29, 21}, "Repeat All", 4, true, true},
        {f.RndBtn, {374, 61, 29, 21}, "Random Play", 4, false, true},
        {f.UpDateBtn, {417, 61, 29, 21}, "UpDate Wizard", 0, false, true},
        {f.CatBtn, {477, 17, 27, 11}, "Catalog", 8, false, false},
        {f.TxtBtn, {489, 5, 27, 11}, "Information", 9, false, false},
        {f.MinBtn, {585, 3, 16, 16}, "Hide Player", 0, false, true},
        {f.ExitBtn, {603, 3, 16, 16}, "Exit", 0, false, true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Button->geometry(), c.Geometry) << c.Hint;
        EXPECT_EQ(c.Button->Hint(), QString::fromLatin1(c.Hint));
        EXPECT_EQ(c.Button->GroupIndex(), c.Group) << c.Hint;
        EXPECT_EQ(c.Button->Down(), c.Down) << c.Hint;
        EXPECT_EQ(c.Button->Enabled(), c.Enabled) << c.Hint;
    }
    // The play button has a hint text, checked above, but does not show it.
    EXPECT_FALSE(f.PlayBtn->ShowHint());
    EXPECT_EQ(f.Label5->geometry(), QRect(54, 24, 155, 13));
    // Nothing is loaded yet: the file label asks for a disc.
    EXPECT_EQ(f.Label5->text(), QStringLiteral("Insert a collection disc"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Stopped"));
    EXPECT_EQ(f.CustLoadBtn->geometry(), QRect(608, 52, 15, 13));
    EXPECT_EQ(f.TestBtn->geometry(), QRect(608, 68, 15, 13));
}

TEST_F(MainWindowTest, TheEmptyStripSaysWhatItWaitsForUntilACollectionIsLoaded) {
    TMainForm& f = *Form;
    EXPECT_EQ(f.Label5->text(), QStringLiteral("Insert a collection disc"));
    EXPECT_LE(f.Label5->fontMetrics().horizontalAdvance(f.Label5->text()), f.Label5->width())
        << "the whole request fits the label";
    // The casts give both entries of the braced list one type, without which the loop could not
    // deduce what it runs over.
    for (const QWidget* hinted :
         {static_cast<QWidget*>(f.Label1), static_cast<QWidget*>(f.Label5)}) {
        EXPECT_TRUE(hinted->toolTip().contains(QStringLiteral("insert a collection disc")))
            << hinted->toolTip().toStdString();
        EXPECT_TRUE(hinted->toolTip().contains(QStringLiteral("“Open a collection folder…”")))
            << "names the menu item as the menu shows it";
    }
    // The form's own hint and the label's tooltip must be the same text, so that whoever asks the
    // form gets what the pointer shows.
    EXPECT_EQ(f.StateHint(), f.Label1->toolTip());
    // Ends the waiting state by hand, without loading anything. The label's own caption must
    // return and the three hints must go together, or the strip would still ask for a disc.
    f.ShowWaitingForCollection(false);
    EXPECT_EQ(f.Label5->text(), QStringLiteral("FIle :"));
    EXPECT_TRUE(f.Label5->toolTip().isEmpty());
    EXPECT_TRUE(f.Label1->toolTip().isEmpty());
    EXPECT_TRUE(f.StateHint().isEmpty());
}

// A minor number of one digit is padded, so 1.2 gives 1.02, while 15 stays as it is. A missing
// minor number counts as 0. A third number is left out when it is 0 and otherwise added without
// padding, as in 1.02.3.
TEST(SkinVersionText, WritesTheMinorNumberInTwoDigits) {
    const struct {
        const char* Version;
        const char* Skin;
    } cases[] = {
        {"1.0", "v. 1.00"}, {"1.2", "v. 1.02"},   {"2.15", "v. 2.15"},
        {"1", "v. 1.00"},   {"1.0.0", "v. 1.00"}, {"1.2.3", "v. 1.02.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinVersionText(QString::fromLatin1(c.Version)), QString::fromLatin1(c.Skin))
            << c.Version;
}

TEST_F(MainWindowTest, RepeatModeGroupKeepsExactlyOneDown) {
    QTest::mouseClick(Form->RndBtn, Qt::LeftButton);
    EXPECT_TRUE(Form->RndBtn->Down());
    EXPECT_FALSE(Form->RepAllBtn->Down());
    // The second click is the real question: a button that simply toggled would come up here and
    // leave the group with no mode chosen.
    QTest::mouseClick(Form->RndBtn, Qt::LeftButton);
    EXPECT_TRUE(Form->RndBtn->Down()) << "a click on the down button leaves it down";
}

TEST_F(MainWindowTest, CtrlDTogglesTheServiceButtonsAndPlainDDoesNothing) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // isHidden asks about the button's own state, whereas isVisible would also depend on the
    // window around it.
    EXPECT_TRUE(Form->CustLoadBtn->isHidden());
    QTest::keyClick(Form.get(), Qt::Key_D);
    EXPECT_TRUE(Form->CustLoadBtn->isHidden());
    QTest::keyClick(Form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(Form->CustLoadBtn->isHidden());
    EXPECT_FALSE(Form->TestBtn->isHidden());
    // With Shift and Alt held too, and sent to a child control: still Ctrl+D.
    QTest::keyClick(Form->PlayBtn, Qt::Key_D,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The second chord hides the buttons again, which shows that the test is for Ctrl being among
    // the modifiers, not for Ctrl alone, and that a key sent to a child reaches the form.
    EXPECT_TRUE(Form->CustLoadBtn->isHidden());
    EXPECT_TRUE(Form->TestBtn->isHidden());
}

TEST_F(MainWindowTest, DragStartsFromTheBareSkinAfterSixPixelsNotFromALabel) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const QPoint start = Form->pos();
    // A press on the skin (an empty spot) and a 5 pixel move: the window stays.
    const QPoint bare(230, 20);
    QTest::mousePress(Form.get(), Qt::LeftButton, {}, bare);
    // Built by hand to state the exact distance. A move has no button of its own, hence NoButton,
    // while the held left button goes into the next argument.
    QMouseEvent move5(QEvent::MouseMove, QPointF(bare + QPoint(5, 0)),
                      Form->mapToGlobal(QPointF(bare + QPoint(5, 0))), Qt::NoButton, Qt::LeftButton,
                      {});
    // sendEvent delivers at once, so the position can be read on the next line without running the
    // event loop.
    QApplication::sendEvent(Form.get(), &move5);
    EXPECT_EQ(Form->pos(), start);
    EXPECT_FALSE(Form->SkinDrag().Dragging());
    QMouseEvent move6(QEvent::MouseMove, QPointF(bare + QPoint(6, 0)),
                      Form->mapToGlobal(QPointF(bare + QPoint(6, 0))), Qt::NoButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(Form.get(), &move6);
    EXPECT_TRUE(Form->SkinDrag().Dragging());
    // The window moves the full 6 px, not just the one beyond the limit, so the skin stays under
    // the pointer where it was pressed.
    EXPECT_EQ(Form->pos(), start + QPoint(6, 0));
    QTest::mouseRelease(Form.get(), Qt::LeftButton, {}, bare + QPoint(6, 0));

    // A press on a label is the label's: no drag.
    QTest::mousePress(Form->Label5, Qt::LeftButton, {}, QPoint(10, 5));
    // Meaningful because the button was released above; otherwise the press on the skin would
    // still be recorded.
    EXPECT_FALSE(Form->SkinDrag().Pressed());
}

TEST_F(MainWindowTest, CatalogAndInformationButtonsToggleTheirWindows) {
    QWidget catalog, information, books;
    // The order is catalog, media, information, books, notes. The two windows this test does not
    // need are passed as null.
    Form->SetPlayerWindows({&catalog, nullptr, &information, &books, nullptr});
    catalog.show();
    // The reaction is called directly, because the button itself starts disabled on a form without
    // a collection.
    Form->CatBtnClick();
    EXPECT_FALSE(catalog.isVisible());
    // The button's state has to follow the window's: up when it is hidden, down when it is shown.
    EXPECT_FALSE(Form->CatBtn->Down());
    Form->CatBtnClick();
    EXPECT_TRUE(catalog.isVisible());
    EXPECT_TRUE(Form->CatBtn->Down());

    // The two are treated differently on purpose: one click hides both windows, the next brings
    // back just the information.
    information.show();
    books.show();
    Form->TxtBtnClick();
    EXPECT_FALSE(information.isVisible());
    EXPECT_FALSE(books.isVisible()) << "hiding the information hides the books too";
    EXPECT_FALSE(Form->TxtBtn->Down());
    Form->TxtBtnClick();
    EXPECT_TRUE(information.isVisible());
    EXPECT_FALSE(books.isVisible()) << "showing it again does not show the books";
    EXPECT_TRUE(Form->TxtBtn->Down());
}

TEST_F(MainWindowTest, MinimizeHidesEveryPlayerWindowAndRestoreBringsThemBack) {
    QWidget catalog, media, information, books, notes;
    // Books and notes are handed over but not shown, so that the restore can be caught showing a
    // window that was not open before.
    Form->SetPlayerWindows({&catalog, &media, &information, &books, &notes});
    Form->show();
    catalog.show();
    media.show();
    information.show();
    Form->MinBtnClick();
    EXPECT_FALSE(catalog.isVisible());
    EXPECT_FALSE(media.isVisible());
    EXPECT_FALSE(information.isVisible());
    Form->showNormal();
    // Lets events posted by the restore run before the windows are checked.
    QApplication::processEvents();
    EXPECT_TRUE(catalog.isVisible());
    EXPECT_TRUE(media.isVisible());
    EXPECT_TRUE(information.isVisible());
    EXPECT_FALSE(books.isVisible()) << "a window that was hidden stays hidden";
    EXPECT_FALSE(notes.isVisible());
}

TEST_F(MainWindowTest, ALongFileNameIsCutWithAnEllipsisAndShownWholeInItsHint) {
    struct TCase {
        QString Name;
        // True when the name is too wide for the label and has to be shortened.
        bool Cut;
    };
    const TCase cases[] = {
        {QStringLiteral("Book1\\01.mp3"), false},
        {QStringLiteral("Собрание сочинений\\Том седьмой\\Глава двадцать третья.mp3"), true},
    };
    for (const TCase& c : cases) {
        Form->Label5->SetTextCut(c.Name);
        const QString shown = Form->Label5->text();
        // Works in both directions: a short name must come through unchanged, and a long one must
        // not. The same holds for the ellipsis in the next check.
        EXPECT_EQ(shown == c.Name, !c.Cut) << shown.toStdString();
        EXPECT_EQ(shown.contains(QChar(0x2026)), c.Cut) << shown.toStdString();
        EXPECT_LE(Form->Label5->fontMetrics().horizontalAdvance(shown), Form->Label5->width());
        // The cut has to fall before the end of the name, so the chapter's file stays
        // recognisable.
        EXPECT_TRUE(shown.endsWith(QStringLiteral(".mp3"))) << "the end of the name stays";
        // The full name is in the tooltip for the short name as well, not just for the one that
        // was cut.
        EXPECT_EQ(Form->Label5->toolTip(), c.Name);
    }
}

TEST_F(MainWindowTest, RestoreFromMinimizeGivesTheFocusToTheMainWindow) {
    QWidget catalog, media, information, books, notes;
    Form->SetPlayerWindows({&catalog, &media, &information, &books, &notes});
    Form->show();
    catalog.show();
    notes.show(); // shown last, it would take the focus
    Form->MinBtnClick();
    Form->showNormal();
    // Activation arrives from the window system with a delay, so the test first waits for some
    // window to become active. It then runs the remaining events, so that a late activation of
    // another window would show in the comparison.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 1000));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form.get());
}

TEST_F(MainWindowTest, UpdateButtonOpensTheUpdateAddressOverHttp) {
    Session().UpdateAddress = "updates.example.org/player";
    Form->UpDateBtnClick();
    EXPECT_EQ(Form->LastUpdateUrl(), QStringLiteral("http://updates.example.org/player"));
}

TEST_F(MainWindowTest, CursorOverrideFollowsTheLastMove) {
    Form->MouseRegion1MouseMove();
    // Without an override this pointer is null, so the test has to stop before the next line reads
    // its shape.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    Form->FormMouseMove();
    // The override is still set and has become an arrow, so the last of the two moves decides.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    // Moves of the pointer itself: over the address label, then over a label.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Sent to the label itself with no button held, as when the pointer just passes over. This
    // checks the route from a real event to the reaction that was called directly above.
    QMouseEvent overAddress(QEvent::MouseMove, QPointF(5, 5),
                            Form->URLLabel2->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                            {});
    QApplication::sendEvent(Form->URLLabel2, &overAddress);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(5, 5),
                          Form->Label5->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(Form->Label5, &overLabel);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

// The test program has a plain QApplication: nothing above the reactions
// catches, so an exception crossing the signal delivery fails the test.
TEST_F(MainWindowTest, ThrowingReactionsToTheDiscTimerAndTheTestButtonAreReported) {
    QStringList messages;
    // The handler refers to the local list, so it has to be taken out again at the end of the
    // test, before the list goes.
    SetMessageHandler([&messages](const QString& text) { messages << text; });
    // A collection disc whose load fails inside a report.
    const QString disc = Config.filePath(QStringLiteral("disc"));
    WriteHostFile(disc + QStringLiteral("/mp3player"), "x");
    WriteHostFile(disc + QStringLiteral("/setup.inf"),
                  "[Main]\r\nVolume=1\r\nIniFileName=TestColl\r\n");
    std::vector<TTrackRecord> records(2);
    records[0].MediaPath = "Book\\01";
    records[1].MediaPath = "Book\\02";
    const std::string catalog = EncodeCatalog(records);
    // The length is given explicitly because encoded bytes may contain a zero, at which a plain C
    // string would end.
    WriteHostFile(disc + QStringLiteral("/Data/All.dat"),
                  QByteArray(catalog.data(), static_cast<qsizetype>(catalog.size())));
    SetExecutablePath(Config.filePath(QStringLiteral("bin/mp3player")).toUtf8().constData());
    // Throws in the middle of the load, which itself runs inside the timer's reaction, so the
    // exception has to be caught there and turned into a message.
    CollectionLoaded.Register([](bool) { throw EPlatformError("Bad picture: Pic\\broken.jpg"); });
    {
        // Presents the folder as drive d for this block; the guard puts the variable back at the
        // end, before the button is tried.
        TEnvGuard drives("MP3PLAYER_DRIVES", (QStringLiteral("d=") + disc).toUtf8());
        // The watch ticks twice a second, so 3000 ms leaves room for several ticks.
        ASSERT_TRUE(QTest::qWaitFor([&messages] { return !messages.isEmpty(); }, 3000));
    }
    // Exactly one entry, with the exception's own text and nothing added.
    EXPECT_EQ(messages, QStringList({QStringLiteral("Bad picture: Pic\\broken.jpg")}));
    EXPECT_TRUE(Form->Timer2->isActive()) << "the watch goes on";
    EXPECT_FALSE(Form->CatBtn->Enabled()) << "the load stopped at the error";
    // Removes the throwing listener, which would otherwise be called again by a later load.
    CollectionLoaded.Clear();

    // The missing-files list cannot be written: the button's clicked signal
    // reaches the report, the list is not shown.
    ASSERT_TRUE(QDir().mkpath(Config.filePath(QStringLiteral("Player_Error.txt"))));
    // The line above made a directory with the list's own name, so writing a file there fails.
    // Clearing the messages makes the count below refer to the button alone.
    messages.clear();
    Form->TestBtn->click();
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Player_Error.txt")))
        << messages[0].toStdString();
    // And the window goes on answering its buttons.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QTest::mouseClick(Form->RndBtn, Qt::LeftButton);
    // Shows that the click went through to the session, not just to the button's look.
    EXPECT_EQ(Session().PlayMode, pmRandom);
    SetExecutablePath("");
    SetMessageHandler({});
}

} // namespace
