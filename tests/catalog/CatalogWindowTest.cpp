// The catalog window: layout, closing, the tree's mouse and keys, covers and
// the play-list buttons, on the offscreen platform.
#include "catalog/CatalogWindow.h"
#include "CatalogFixture.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogTreeView.h"
#include "controls/FlatButton.h"
#include "controls/FlatPanel.h"
#include "controls/PictureLoader.h"
#include "controls/SpeedButton.h"
#include "platform/Errors.h"
#include "platform/Executable.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"
#include "platform/Text1251.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/NoisyJpeg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// Drives a real catalog window over a four-record test catalog and checks what the user would see:
// geometry, check boxes, covers, play lists and the tracks it asks to start. SetUp moves settings,
// drives and the executable path into a temporary folder, then builds, checks and shows the tree.
// Hooks stand at the window's edges: StartTrack fills Played_, and tests set their own file
// dialogs and button callbacks. Session paths have the program's backslash form, while Host()
// gives files of the same folder in host form. Titles and PlacementRestored must be set before
// BuildCatalogTree, which works from them.
class CatalogWindow : public ::testing::Test {
  protected:
    TEnvGuards Env;             // put back once everything else is gone
    TSessionScope FreshSession; // made before the rest, gone after it
    // The environment and the executable path are set before ResetSettings and the window, so that
    // both find the temporary folder. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        Env.Set("MP3PLAYER_CONFIG_DIR", Dir_.filePath(QStringLiteral("config")).toUtf8());
        Env.Set("MP3PLAYER_DRIVES",
                Dir_.filePath(QStringLiteral("no-disc")).toUtf8().prepend("d="));
        // Collection files are found next to the executable first.
        SetExecutablePath(Dir_.filePath(QStringLiteral("player")).toUtf8().constData());
        ResetSettings();
        Session().WorkDir = FromHostPath(Dir_.path());
        Session().FavFileName = Session().WorkDir + "\\Favorites.lst";
        // Records 0, 1 in group 1 (folder Book1), 2, 3 in group 2.
        LoadTestCatalog({1, 1, 2, 2});
        Form_ = std::make_unique<TCatForm2>();
        Form_->StartTrack = [this](int32_t i) { Played_.push_back(i); };
        Form_->BuildCatalogTree();
        Form_->Catalog().CheckAllNodes();
        Form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form_.get()));
    }
    // The window goes while Played_, which its StartTrack hook writes to, still exists. Left to
    // member destruction, Played_ would go before Form_, being declared after it. Resetting is
    // harmless when a test has already ended the window.
    void TearDown() override { Form_.reset(); }

    TCatalogTreeView* View() { return Form_->fcTreeView1; }
    TCatalogTree& Tree() { return Form_->Catalog(); }
    // Five pixels in from the right edge and half way down, well away from the check box. A track
    // needs its group expanded first, or it has no row.
    QPoint CaptionPoint(const TTreeNode* node) {
        const QRect r = View()->NodeRect(node);
        return QPoint(r.right() - 5, r.center().y());
    }
    // Handling the pending events lets the view lay out the new rows before their rectangles are
    // read.
    void ShowAllNodes() {
        Tree().ExpandAll();
        QApplication::processEvents();
    }
    QString Host(const char* relative) const {
        return Dir_.filePath(QString::fromLatin1(relative));
    }
    // The play list mine.lst in the work folder: only record 2 checked.
    void WriteMineList() {
        // Each line is the check flag, the byte A4 and the record number. A failed assert leaves
        // just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        QFile list(Host("mine.lst"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The literals are split after A4 because a hex escape takes in all hex digits that
        // follow: \xA40 would be read as one escape.
        list.write("0\xA4"
                   "0\n0\xA4"
                   "1\n1\xA4"
                   "2\n0\xA4"
                   "3\n");
    }
    // One plain colour packs into a small file, which ShowCover decodes before it returns. The
    // folder is made first, as saving does not create it.
    void WriteCover(const char* relative, int w, int h) {
        QDir().mkpath(QFileInfo(Host(relative)).path());
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(Host(relative), "JPG"));
    }

    // A photograph of megabytes, decoded off the UI thread.
    void WriteLargeCover(const char* relative, int red, int green, int blue) {
        // Noise compresses badly, so the file stays large. The assert proves that it passes
        // kBackgroundBytes; a smaller one would be decoded within the call, and the tests of late
        // covers would miss their subject.
        QDir().mkpath(QFileInfo(Host(relative)).path());
        const std::string bytes = NoisyJpeg(1600, 1200, red, green, blue);
        ASSERT_GT(static_cast<qint64>(bytes.size()), TPictureLoader::kBackgroundBytes);
        WriteBytes(Host(relative).toStdString(), bytes);
    }
    QImage ShownCover() const { return Form_->Image1->pixmap().toImage(); }
    // The space a cover is fitted into: the panel's width and its height less 4. A panel of 273 by
    // 99 gives 273 by 95.
    QSize CoverBox() const {
        return QSize(Form_->FlatPanel1->width(), Form_->FlatPanel1->height() - 4);
    }

    QTemporaryDir Dir_;
    std::unique_ptr<TCatForm2> Form_;
    std::vector<int32_t> Played_;
};

} // namespace

TEST_F(CatalogWindow, LayoutAndPlacementAtCreation) {
    // A second window, because the fixture's own has already built its tree, which may have
    // changed its size. The values read before show() are those of construction.
    TCatForm2 fresh;
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Catalog"));
    EXPECT_TRUE(fresh.windowFlags() & Qt::Tool);
    EXPECT_EQ(fresh.pos(), QPoint(5, 5));
    EXPECT_EQ(fresh.minimumSize(), QSize(145, 260));
    EXPECT_EQ(fresh.size(), QSize(281, 349));
    EXPECT_EQ(fresh.palette().color(QPalette::Window), QColor(254, 232, 206));
    EXPECT_EQ(fresh.Label3->text(), QStringLiteral("Play List"));
    EXPECT_EQ(fresh.Label3->geometry(), QRect(34, 2, 65, 13));
    EXPECT_EQ(fresh.FlatButton5->text(), QStringLiteral("Load"));
    EXPECT_EQ(fresh.FlatButton5->geometry(), QRect(2, 1, 26, 16));
    EXPECT_EQ(fresh.FlatButton6->text(), QStringLiteral("Save"));
    EXPECT_EQ(fresh.FlatButton6->geometry(), QRect(104, 1, 26, 16));
    EXPECT_EQ(fresh.AutoExpandBtn->Hint(), QStringLiteral("AutoExpand Tree"));
    EXPECT_EQ(fresh.ExpandAllBtn->Hint(), QStringLiteral("Expand All"));
    EXPECT_EQ(fresh.CollapseBtn->Hint(), QStringLiteral("Collapse All"));
    EXPECT_EQ(fresh.Image1->geometry(), QRect(10, 4, 125, 86));
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    EXPECT_EQ(fresh.FlatPanel1->geometry(), QRect(0, 0, fresh.width(), 99));
    EXPECT_EQ(fresh.FlatPanel7->height(), 22);
    EXPECT_EQ(fresh.FlatPanel2->width(), 134);
    EXPECT_EQ(fresh.fcTreeView1->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(fresh.fcTreeView1->font().pixelSize(), 11);
    EXPECT_EQ(fresh.fcTreeView1->indentation(), 16);
    EXPECT_EQ(fresh.fcTreeView1->palette().color(QPalette::Base), QColor(254, 244, 231));
    EXPECT_EQ(fresh.fcTreeView1->palette().color(QPalette::Text), QColor(135, 180, 180));
}

TEST_F(CatalogWindow, ClosingHidesAndReleasesTheCatalogButton) {
    int released = 0;
    Form_->ReleaseCatalogButton = [&] { ++released; };
    // One box is cleared so that a tree rebuilt or checked anew on show() would be noticed. The 6
    // nodes are two groups and four tracks.
    Tree().FindTrackNode(1)->SetChecked(false);
    Form_->close();
    EXPECT_FALSE(Form_->isVisible());
    EXPECT_EQ(released, 1);
    Form_->show();
    EXPECT_EQ(Tree().Nodes().Count(), 6);
    EXPECT_EQ(TrackStates(Tree()), (std::vector<bool>{true, false, true, true}));
}

TEST_F(CatalogWindow, SizesItselfToTheTreeUnlessPlacementWasRestored) {
    const QFontMetrics metrics(View()->font());
    Session().Tracks[2].Title = "A rather long title of the third record";
    Session().PlacementRestored = false;
    // The top edge enters the height limit below, so it is fixed at 5 before the build.
    Form_->move(5, 5);
    Form_->BuildCatalogTree();
    const int widest =
        metrics.horizontalAdvance(QString::fromLatin1(Session().Tracks[2].Title.c_str()));
    // The widest title plus 70, but at least 145: a title of 60 pixels gives 145, one of 200 gives
    // 270.
    EXPECT_EQ(Form_->width(), std::max(widest + 70, 145));
    // With a font height of 13 this is 17 * 4 + 161 = 229. On a screen 600 high that fits, as 234
    // < 560, and is then raised to the minimum of 260. A window that would reach too low gets the
    // screen height less 5 and 30 instead.
    const int h = (metrics.height() + 4) * 4 + 22 + 99 + 40;
    const int screen = QGuiApplication::primaryScreen()->geometry().height();
    EXPECT_EQ(Form_->height(), std::max(5 + h < screen - 40 ? h : screen - 5 - 30, 260));

    // With a restored placement the same build must leave the size alone. 222 by 333 lies above
    // the minimum of 145 by 260, so the resize itself is not clamped.
    Session().PlacementRestored = true;
    Form_->resize(222, 333);
    Form_->BuildCatalogTree();
    EXPECT_EQ(Form_->size(), QSize(222, 333));
    Session().PlacementRestored = false;
}

TEST_F(CatalogWindow, WidthFollowsTheWidestTitleAsTheFontMeasuresEveryTitle) {
    const QFontMetrics metrics(View()->font());
    // Windows-1251 titles: Cyrillic, kerned capitals, repeats, a tab.
    const std::vector<std::vector<std::string>> catalogs = {
        {"\xC3\xEB\xE0\xE2\xE0 1", "\xC3\xEB\xE0\xE2\xE0 1",
         "\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9\xD9",
         "Chapter 11"},
        {"AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV", "abcdefghijklmnopqrstuvwxyzabcdefgh", "To Ty"},
        {"short", "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl", "\xAB\xCA\xED\xE8\xE3\xE0\xBB"},
    };
    Session().PlacementRestored = false;
    // The titles are set before the build, which measures them. The expected width comes from
    // measuring every title on its own, so a shortcut in the window, such as going by length in
    // bytes, can show as a difference.
    for (const std::vector<std::string>& titles : catalogs) {
        LoadTestCatalog(std::vector<int>(titles.size(), 1));
        int widest = 0;
        for (size_t i = 0; i < titles.size(); ++i) {
            Session().Tracks[i].Title = titles[i];
            // ToUnicode gives the characters that are drawn; the Windows-1251 bytes read as
            // Latin-1 would be measured as other letters.
            widest = std::max(widest, metrics.horizontalAdvance(ToUnicode(titles[i])));
        }
        Form_->BuildCatalogTree();
        EXPECT_EQ(Form_->width(), std::max(widest + 70, 145)) << titles[0];
    }
}

TEST_F(CatalogWindow, DoubleClickAndEnterPlayOnlyCheckedTracks) {
    ShowAllNodes();
    Tree().FindTrackNode(1)->SetChecked(false);
    // A node and what both gestures must start on it: its record number if it is a checked track,
    // nothing for an unchecked one or a group.
    struct Case {
        const char* what;
        TTreeNode* node;
        std::vector<int32_t> played;
    };
    const Case cases[] = {
        {"checked track", Tree().FindTrackNode(2), {2}},
        {"unchecked track", Tree().FindTrackNode(1), {}},
        {"group", Tree().Nodes().Root(1), {}},
    };
    for (const Case& c : cases) {
        Played_.clear();
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, CaptionPoint(c.node));
        EXPECT_EQ(Played_, c.played) << "double click on " << c.what;
        Played_.clear();
        // Enter acts on the selected node, so the selection is set here and not left to the double
        // click.
        Tree().Nodes().Select(c.node);
        QTest::keyClick(View(), Qt::Key_Return);
        EXPECT_EQ(Played_, c.played) << "Enter on " << c.what;
    }
}

TEST_F(CatalogWindow, PressOnABoxTogglesThroughTheRules) {
    ShowAllNodes();
    TTreeNode* track = Tree().FindTrackNode(0);
    const QRect box = View()->CheckBoxRect(track);
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(Tree().LastPressedNode, track->AbsoluteIndex());
    EXPECT_FALSE(track->Checked());
    EXPECT_TRUE(Tree().Nodes().Root(0)->Grayed());
    // The group's box takes its tracks along.
    TTreeNode* group = Tree().Nodes().Root(0);
    // Pressing the grayed group clears it: track 1, checked until now, goes too, while the other
    // group keeps its boxes.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, View()->CheckBoxRect(group).center());
    EXPECT_FALSE(group->Checked());
    EXPECT_EQ(TrackStates(Tree()), (std::vector<bool>{false, false, true, true}));
    // A press on a caption selects without toggling; space then toggles it.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      CaptionPoint(Tree().FindTrackNode(3)));
    EXPECT_EQ(Tree().Nodes().Selected(), Tree().FindTrackNode(3));
    EXPECT_TRUE(Tree().FindTrackNode(3)->Checked());
    // The key acts on the selected node, so it needs the caption click before it. Record 3 is
    // cleared while record 2 stays checked, which grays their group.
    QTest::keyClick(View(), Qt::Key_Space);
    EXPECT_FALSE(Tree().FindTrackNode(3)->Checked());
    EXPECT_TRUE(Tree().Nodes().Root(1)->Grayed());
}

TEST_F(CatalogWindow, RowsTakeTheNodeColours) {
    ShowAllNodes();
    // The flag is on just for this one change. It leaves record 0 checked and record 1 not, so the
    // group reads as partly checked below.
    Tree().ApplyingList = true; // the group follows
    Tree().FindTrackNode(1)->SetChecked(false);
    Tree().ApplyingList = false;
    Session().SetCurrentTrack(1);
    TCatalogItemModel* m = View()->ItemModel();
    const QModelIndex current = m->IndexOf(Tree().FindTrackNode(1));
    const QModelIndex group = m->IndexOf(Tree().Nodes().Root(0));
    EXPECT_EQ(current.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(group.data(Qt::FontRole).value<QFont>().bold(), true);
    EXPECT_EQ(group.data(Qt::BackgroundRole).value<QColor>(), QColor(233, 231, 220));
    EXPECT_EQ(group.data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_EQ(current.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(current.data(Qt::DisplayRole).toString(), QStringLiteral("Title 1"));
}

TEST_F(CatalogWindow, ClickShowsTheCoverFittedToThePanel) {
    WriteCover("Pic/Book1/1.jpg", 400, 300);
    WriteCover("Pic/Book2/2.jpg", 1000, 100);
    // The bounds depend on the panel width, so it is fixed first. The space is then 273 by 95: 400
    // by 300 shrinks to 127 by 95 and is centred at (273 - 127) / 2 = 73.
    Form_->resize(273, Form_->height());
    QApplication::processEvents();
    ASSERT_EQ(Form_->FlatPanel1->width(), 273);
    ShowAllNodes();
    Tree().FindTrackNode(1)->SetChecked(false);
    // A click on an unchecked track shows its cover and plays nothing.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      CaptionPoint(Tree().FindTrackNode(1)));
    EXPECT_TRUE(Played_.empty());
    ASSERT_TRUE(Form_->HasCover());
    EXPECT_EQ(Form_->CoverBounds(), QRect(73, 2, 127, 95));
    // Resizing moves the shown cover without a new ShowCover call: (400 - 127) / 2 gives 136. Its
    // size stays, as the height is the limit.
    Form_->resize(400, Form_->height());
    QApplication::processEvents();
    EXPECT_EQ(Form_->CoverBounds(), QRect(136, 2, 127, 95));
    Form_->resize(273, Form_->height());
    // Here the width is the limit: 1000 by 100 becomes 273 by 27. The cover stands at the bottom
    // of the space, at 2 + 95 - 27 = 70.
    Form_->ShowCover(2);
    EXPECT_EQ(Form_->CoverBounds(), QRect(0, 70, 273, 27));
    // A track without a cover keeps the one shown.
    Form_->ShowCover(3);
    EXPECT_EQ(Form_->CoverBounds(), QRect(0, 70, 273, 27));
    // A click on a group shows nothing new.
    Form_->ShowCover(1);
    // This group holds record 2, whose cover has other bounds, so a cover taken from the group's
    // first track would be noticed.
    Tree().Nodes().Select(Tree().Nodes().Root(1));
    Form_->fcTreeView1Click();
    EXPECT_EQ(Form_->CoverBounds(), QRect(73, 2, 127, 95));
}

TEST_F(CatalogWindow, ABrokenCoverRaisesThePictureErrorAndKeepsTheOldOne) {
    // The cover that must survive. It is smaller than the space and gets enlarged: 50 by 40
    // becomes 119 by 95, at (273 - 119) / 2 = 77.
    WriteCover("Pic/Book1/0.jpg", 50, 40);
    WriteCover("Pic/Book1/1.jpg", 400, 300);
    QFile whole(Host("Pic/Book1/1.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray good = whole.readAll();
    whole.close();
    Form_->resize(273, Form_->height());
    QApplication::processEvents();
    Form_->ShowCover(0);
    ASSERT_EQ(Form_->CoverBounds(), QRect(77, 2, 119, 95));
    const QByteArray broken[] = {QByteArray("\xFF\xD8\xFF\xE0 not really a picture"),
                                 good.left(good.size() / 2)}; // truncated
    for (const QByteArray& bytes : broken) {
        QFile file(Host("Pic/Book1/1.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // These files are small, so the decode runs inside ShowCover and the error comes out of
        // the call itself. The bounds tell the covers apart: record 1's would be 127 wide, not
        // 119.
        try {
            Form_->ShowCover(1);
            ADD_FAILURE() << "a broken cover was shown";
        } catch (const EPlatformError& e) {
            EXPECT_NE(std::string(e.what()), std::string());
        }
        EXPECT_EQ(Form_->CoverBounds(), QRect(77, 2, 119, 95));
    }
}

TEST_F(CatalogWindow, LoadButtonMakesTheChosenListCurrentAndPlays) {
    ASSERT_NO_FATAL_FAILURE(WriteMineList());
    Form_->SetPlayListDialogFolder(Session().WorkDir);
    QString askedFolder, askedFilter;
    Form_->OpenFileDialog = [&](const QString&, const QString& folder, const QString& filter) {
        askedFolder = folder;
        askedFilter = filter;
        return Host("mine.lst");
    };
    Form_->FlatButton5->click();
    EXPECT_EQ(askedFolder, Dir_.path());
    EXPECT_EQ(askedFilter, QStringLiteral("Play_List files (*.lst)"));
    EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\mine.lst");
    EXPECT_EQ(Form_->Label3->text(), QStringLiteral("mine.lst"));
    EXPECT_FALSE(Tree().ApplyingList);
    EXPECT_EQ(TrackStates(Tree()), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Played_, (std::vector<int32_t>{2})); // the only checked track

    // A name that does not exist: tree and caption stay, the name is current.
    Played_.clear();
    Form_->OpenFileDialog = [&](const QString&, const QString&, const QString&) {
        return Host("absent.lst");
    };
    // Record 2 is started again because the boxes keep the states of the list loaded before.
    Form_->FlatButton5->click();
    EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\absent.lst");
    EXPECT_EQ(Form_->Label3->text(), QStringLiteral("mine.lst"));
    EXPECT_EQ(TrackStates(Tree()), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Played_, (std::vector<int32_t>{2}));

    // Cancelled: nothing at all.
    Played_.clear();
    Form_->OpenFileDialog = [](const QString&, const QString&, const QString&) {
        return QString();
    };
    Form_->FlatButton5->click();
    EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\absent.lst");
    EXPECT_TRUE(Played_.empty());
}

// The listener's own dialogs: the click returns at once, and the list is
// loaded or saved when a name is chosen, nothing when cancelled.
TEST_F(CatalogWindow, WithoutHooksTheListButtonsOpenDialogsAndActOnTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(WriteMineList());
    Form_->SetPlayListDialogFolder(Session().WorkDir);
    struct TCase {
        const char* Name;
        TFlatButton* Button;
        const char* Typed;
        bool Accept;
        const char* Current; // the current list file afterwards
        std::vector<int32_t> Played;
    };
    // The cases build on one another and must stay in this order: the cancelled load leaves
    // Favorites.lst current, the next makes mine.lst current, and the save has to keep that name.
    const TCase cases[] = {
        {"load cancelled", Form_->FlatButton5, "mine.lst", false, "Favorites.lst", {}},
        {"load", Form_->FlatButton5, "mine.lst", true, "mine.lst", {2}},
        {"save", Form_->FlatButton6, "copy", true, "mine.lst", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Played_.clear();
        c.Button->click();
        // The dialog is a child of the window. The QPointer turns null once it is deleted; the
        // wait below relies on this, so that the next round cannot find the old dialog.
        QPointer<QFileDialog> dialog = Form_->findChild<QFileDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->directory().path(), Dir_.path());
        EXPECT_TRUE(Played_.empty()) << "nothing happens before the answer";
        // fileNameEdit is the object name of the name field in Qt's own file dialog; a native
        // dialog would have no such child.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromLatin1(c.Typed));
        QDialog* asked = dialog; // QFileDialog::accept is protected
        if (c.Accept)
            asked->accept();
        else
            asked->reject();
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
        EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\" + c.Current);
        EXPECT_EQ(Played_, c.Played);
    }
    EXPECT_EQ(TrackStates(Tree()), (std::vector<bool>{false, false, true, false}));
    QFile copy(Host("copy.lst"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "the copy is written";
    // Saved lines end in CR LF, though the loaded list had plain LF. The file is opened without
    // text mode, so the CR is not dropped on reading.
    EXPECT_EQ(copy.readAll().toStdString(), "0\xA4"
                                            "0\r\n0\xA4"
                                            "1\r\n1\xA4"
                                            "2\r\n0\xA4"
                                            "3\r\n");
}

TEST_F(CatalogWindow, SaveButtonWritesACopyAndKeepsTheCurrentList) {
    Tree().FindTrackNode(0)->SetChecked(false);
    Form_->SaveFileDialog = [&](const QString&, const QString&, const QString&) {
        return Host("copy"); // no extension typed
    };
    Form_->FlatButton6->click();
    EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\Favorites.lst");
    EXPECT_EQ(Form_->Label3->text(), QStringLiteral("Play List"));
    QFile copy(Host("copy.lst"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(), "0\xA4"
                                            "0\r\n1\xA4"
                                            "1\r\n1\xA4"
                                            "2\r\n1\xA4"
                                            "3\r\n");
    // A failed write names the file and still restores the current list.
    Form_->SaveFileDialog = [&](const QString&, const QString&, const QString&) {
        return Host("gone/copy.lst");
    };
    try {
        // The folder gone does not exist, so the file cannot be opened. The handler is called
        // directly, not through click(), so the exception reaches this try block without passing
        // through Qt's signal delivery.
        Form_->FlatButton2Click();
        ADD_FAILURE() << "the write was reported as done";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("copy.lst"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Session().FavFileName, Session().WorkDir + "\\Favorites.lst");
}

TEST_F(CatalogWindow, TreeButtonsExpandCollapseAndToggleAutoExpand) {
    QTest::mouseClick(Form_->ExpandAllBtn, Qt::LeftButton);
    // The node's own flag and the view's row are checked separately, since a button has to change
    // both.
    EXPECT_TRUE(Tree().Nodes().Root(0)->Expanded());
    EXPECT_TRUE(View()->isExpanded(View()->ItemModel()->IndexOf(Tree().Nodes().Root(1))));
    QTest::mouseClick(Form_->CollapseBtn, Qt::LeftButton);
    EXPECT_FALSE(Tree().Nodes().Root(1)->Expanded());
    EXPECT_FALSE(View()->isExpanded(View()->ItemModel()->IndexOf(Tree().Nodes().Root(1))));
    QTest::mouseClick(Form_->AutoExpandBtn, Qt::LeftButton);
    EXPECT_TRUE(Form_->AutoExpandBtn->Down());
    EXPECT_TRUE(Tree().Nodes().AutoExpand());
    QTest::mouseClick(Form_->AutoExpandBtn, Qt::LeftButton);
    EXPECT_FALSE(Tree().Nodes().AutoExpand());
}

TEST_F(CatalogWindow, OnlyCutOffCaptionsGetATip) {
    Session().Tracks[3].Title = std::string(80, 'W');
    Form_->BuildCatalogTree();
    // The resize has to follow the build, which may widen the window to fit the title. In 200
    // pixels the 80 wide letters cannot fit, while record 0's short title can.
    Form_->resize(200, Form_->height());
    ShowAllNodes();
    EXPECT_TRUE(View()->CaptionCutOff(Tree().FindTrackNode(3)));
    EXPECT_FALSE(View()->CaptionCutOff(Tree().FindTrackNode(0)));
}

// Two track starts in quick succession, each with a large cover: the old
// cover stays while they are decoded, the first track's never shows, and the
// second's comes with the pixels a direct decode gives, fitted to the panel.
TEST_F(CatalogWindow, ALargeCoverComesLaterAndAnOlderTracksNeverShows) {
    WriteCover("Pic/Book1/0.jpg", 50, 40);
    WriteLargeCover("Pic/Book1/1.jpg", 220, 30, 30); // red
    WriteLargeCover("Pic/Book2/2.jpg", 30, 30, 220); // blue
    Form_->resize(273, Form_->height());
    QApplication::processEvents();
    Form_->ShowCover(0);
    ASSERT_FALSE(Form_->CoverLoading());
    const QImage old = ShownCover();
    const QRect oldBounds = Form_->CoverBounds();

    Form_->ShowCover(1);
    EXPECT_TRUE(Form_->CoverLoading());
    EXPECT_TRUE(ShownCover() == old);
    // No events are handled between the two calls, so the second comes while the first cover is
    // still pending and takes its place.
    Form_->ShowCover(2);
    ASSERT_TRUE(Form_->CoverLoading());
    EXPECT_EQ(Form_->CoverBounds(), oldBounds);
    // The middle pixel is looked at on each poll of the wait. Its red is 0 in the dark cyan cover
    // and about 30 in the blue one, so a value over 128 means the first track's.
    int redSteps = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shown = ShownCover();
            const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            if (middle.red() > 128)
                ++redSteps;
            return !Form_->CoverLoading();
        },
        20000));
    // The first decode may outlast the second. Its result gets the chance to arrive before the
    // pixels are compared, so a late red cover would fail there.
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    EXPECT_EQ(redSteps, 0) << "the first track's cover was shown";

    const std::string path = FromHostPath(Host("Pic/Book2/2.jpg"));
    QSize full;
    // Decoding into the same space gives the expected pixels. The formats are made equal for the
    // comparison, as the pixmap may store them differently. 1600 by 1200 has the shape of 400 by
    // 300, hence the same bounds as that cover.
    const QImage direct = LoadJpeg(path, CoverBox(), &full);
    const QImage shown = ShownCover();
    ASSERT_EQ(shown.size(), direct.size());
    EXPECT_TRUE(shown == direct.convertToFormat(shown.format()))
        << "the pixels differ from a direct decode";
    EXPECT_EQ(full, QSize(1600, 1200));
    EXPECT_EQ(Form_->CoverBounds(), QRect(73, 2, 127, 95));
}

// A damaged large cover is found after the track start: the old cover stays
// and the error goes once to the handler the track start gave.
TEST_F(CatalogWindow, ADamagedLargeCoverIsToldLaterAndKeepsTheOldOne) {
    WriteCover("Pic/Book1/0.jpg", 50, 40);
    const std::string whole = NoisyJpeg(1600, 1200, 220, 30, 30);
    QDir().mkpath(Host("Pic/Book1"));
    WriteBytes(Host("Pic/Book1/1.jpg").toStdString(), whole.substr(0, whole.size() / 2));
    Form_->ShowCover(0);
    const QImage old = ShownCover();
    std::vector<std::string> told;
    // ShowCover returns before the damage is found, so the caller gets no exception and learns of
    // it through the handler.
    EXPECT_NO_THROW(
        Form_->ShowCover(1, [&](const std::exception& e) { told.push_back(e.what()); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form_->CoverLoading(); }, 20000));
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("1.jpg"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("JPEG error"), std::string::npos) << told[0];
    EXPECT_TRUE(ShownCover() == old);
}

// The window ends while its cover is decoded: nothing runs on the gone
// window, and nothing crashes.
TEST_F(CatalogWindow, AWindowEndingDuringACoverDecodeIsLeftInPeace) {
    WriteLargeCover("Pic/Book1/1.jpg", 220, 30, 30);
    int told = 0;
    Form_->ShowCover(1, [&](const std::exception&) { ++told; });
    ASSERT_TRUE(Form_->CoverLoading());
    Form_.reset();
    // The decode runs to its end after the window is gone, and what it posted is then handled; the
    // second round takes events posted during the first. The handler must not run, so told stays
    // 0.
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(told, 0);
}
