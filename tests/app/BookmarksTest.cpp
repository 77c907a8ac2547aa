// Bookmarks in the whole window set on an engine that plays at once: added
// by the key, the menu and the catalog's menu, listed in the Bookmarks
// window, played from, renamed, deleted, kept across a restart; the
// automatic ones at close and at the sleep timer's end; a file that does not
// read left as it is.
#include "FakeEngineFixture.h"
#include "app/PlayerApplication.h"
#include "app/PlayerBookmarks.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "controls/MessageBox.h"
#include "core/BookmarksWindow.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/ResumePoint.h"
#include "core/VolumeFiles.h"
#include "platform/Executable.h"
#include "tests/common/EnvGuard.h"
#include "tests/playback/FakeMediaEngine.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

const std::vector<TTestTrack> kThree = {
    {1, "A", "First", "A\\1", 1}, {1, "A", "Second", "A\\2", 1}, {1, "A", "Third", "A\\3", 1}};

class BookmarksTest : public TFakeEngineFixture {
  protected:
    void SetUp() override {
        TFakeEngineFixture::SetUp();
        if (HasFatalFailure())
            return;
        WriteCollection(Bin(), 1, "Books", kThree, false);
        Restart();
    }
    // A fresh start of the player, the collection loaded, its first track
    // playing from its start.
    void Restart() {
        ForgetResumePoint();
        StartOnFakeEngine();
        Main().LoadCollection();
        ASSERT_EQ(Session().CurrentTrack, 0);
        ASSERT_TRUE(PlaysAt(0, 0));
    }
    QString BookmarksFile() const { return VolumeFile("Books Volume1", "bookmarks"); }
    TMainForm& Main() { return *Windows->MainForm(); }
    TPlayerBookmarks& Bookmarks() { return *Windows->Comforts()->Bookmarks(); }
    const std::vector<TBookmark>& List() { return Bookmarks().Store().List(); }
    TBookmarksWindow& Window() { return *Bookmarks().Window(); }
    void Trigger(const char* item) {
        QAction* action = Windows->Comforts()->Menu()->Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    bool PlaysAt(int32_t track, double position) {
        return QTest::qWaitFor(
            [&] {
                return Session().CurrentTrack == track &&
                       Engine->PlayState() == TMediaEngine::psPlaying &&
                       std::abs(Engine->CurrentPosition() - position) < 0.01;
            },
            1000);
    }
    QPoint RowCentre(int row) {
        return Window().List->visualItemRect(Window().List->topLevelItem(row)).center();
    }
    void Choose(int row) { Window().List->setCurrentItem(Window().List->topLevelItem(row)); }
    // A column of the window's rows, as UTF-8.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < Window().List->topLevelItemCount(); ++i)
            texts.push_back(Window().List->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    QByteArray FileBytes() {
        QFile file(BookmarksFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(BookmarksTest, AddedListedPlayedFromRenamedDeletedAndKeptAcrossARestart) {
    ASSERT_EQ(LoadedVolumeFile("bookmarks"), BookmarksFile());
    Engine->Length = 4000;
    // The key in the main window, where the listener is.
    Engine->SetCurrentPosition(42.4);
    QTest::keyClick(&Main(), Qt::Key_B, Qt::ControlModifier);
    // The catalog's menu on a track that is not playing: its start.
    TCatForm2& catalog = *Windows->CatForm();
    TCatalogTreeView* tree = catalog.TreeView();
    TTreeNode* third = catalog.Catalog().FindTrackNode(2);
    third->Parent()->Expand();
    const QPoint at = tree->NodeRect(third).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    QMenu* menu = catalog.ContextMenu()->Menu();
    ASSERT_TRUE(menu && menu->isVisible());
    menu->findChild<QAction*>(QStringLiteral("BookmarkTrackItem"))->trigger();
    menu->close();
    // The player's menu, and the key in the catalog, on the second track.
    Main().PlayTrack(1);
    ASSERT_TRUE(PlaysAt(1, 0));
    Engine->SetCurrentPosition(3725);
    Trigger("AddBookmarkItem");
    Engine->SetCurrentPosition(7);
    QTest::keyClick(tree, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

    // The window, by its key, in order of place.
    QTest::keyClick(&Main(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(Bookmarks().Window(), nullptr);
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Column(TBookmarksWindow::cTrack),
              (std::vector<std::string>{"First", "Second", "Second", "Third"}));
    EXPECT_EQ(Column(TBookmarksWindow::cPlace),
              (std::vector<std::string>{"0:00:42", "0:00:07", "1:02:05", "0:00:00"}));
    EXPECT_EQ(Column(TBookmarksWindow::cKind), (std::vector<std::string>{"", "", "", ""}));

    // Enter plays from the one chosen; a double-click too.
    Choose(0);
    QTest::keyClick(Window().List, Qt::Key_Return);
    EXPECT_TRUE(PlaysAt(0, 42.4)) << Session().CurrentTrack << " " << Engine->CurrentPosition();
    // A double-click comes after the press and release of its first click.
    QTest::mouseClick(Window().List->viewport(), Qt::LeftButton, {}, RowCentre(2));
    QTest::mouseDClick(Window().List->viewport(), Qt::LeftButton, {}, RowCentre(2));
    EXPECT_TRUE(PlaysAt(1, 3725)) << Session().CurrentTrack << " " << Engine->CurrentPosition();

    // F2 edits the note in place; Delete removes the one chosen.
    Choose(1);
    QTest::keyClick(Window().List, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->insert(QStringLiteral("Глава\tвторая")); // one line: the tab goes
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return List()[1].Note == QStringLiteral("Глава вторая"); }, 1000));
    Choose(3);
    QTest::mouseClick(Window().DeleteButton, Qt::LeftButton);
    Choose(0);
    QTest::keyClick(Window().List, Qt::Key_Delete);
    QTest::qWait(0);
    EXPECT_EQ(Column(TBookmarksWindow::cPlace), (std::vector<std::string>{"0:00:07", "1:02:05"}));
    EXPECT_EQ(Column(TBookmarksWindow::cNote), (std::vector<std::string>{"Глава вторая", ""}));

    // A restart reads them back from the volume's file.
    const std::vector<TBookmark> before = List();
    Restart();
    Bookmarks().ShowWindow();
    ASSERT_EQ(List().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(List()[i].Track, before[i].Track);
        EXPECT_EQ(List()[i].MediaPath, before[i].MediaPath);
        EXPECT_EQ(List()[i].Position, before[i].Position);
        EXPECT_EQ(List()[i].Note, before[i].Note);
        EXPECT_EQ(List()[i].Made, before[i].Made);
    }
    EXPECT_EQ(Column(TBookmarksWindow::cNote), (std::vector<std::string>{"Глава вторая", ""}));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// The close and the sleep timer's end each leave an automatic bookmark where
// the listener was; another close at the same place adds none.
TEST_F(BookmarksTest, AutomaticOnesAtCloseAndAtTheSleepTimersEnd) {
    Main().PlayTrack(1);
    ASSERT_TRUE(PlaysAt(1, 0));
    Engine->SetCurrentPosition(25);
    Main().close();
    Restart();
    ASSERT_EQ(List().size(), 1u);
    EXPECT_TRUE(List()[0].Automatic);
    EXPECT_EQ(List()[0].Track, 1);
    EXPECT_EQ(List()[0].Position, 25);

    // At the end of the track: it pauses a tick before the end.
    Trigger("SleepItem5");
    Engine->SetCurrentPosition(59.9);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Engine->PlayState() == TMediaEngine::psPaused; }, 2000));
    ASSERT_EQ(List().size(), 2u);
    EXPECT_TRUE(List()[0].Automatic);
    EXPECT_EQ(List()[0].Track, 0);
    EXPECT_NEAR(List()[0].Position, 59.9, 0.01);

    // Closed where it paused: the same place, not a third.
    Main().close();
    Restart();
    EXPECT_EQ(List().size(), 2u);
    Bookmarks().ShowWindow();
    EXPECT_EQ(Column(TBookmarksWindow::cKind),
              (std::vector<std::string>{"automatic", "automatic"}));

    // Another volume loaded: the one left gets its bookmark, and the open
    // window lists the new volume's (none yet).
    Engine->SetCurrentPosition(33);
    WriteCollection(Bin(), 2, "Books", kThree, false);
    Main().LoadCollection();
    ASSERT_TRUE(PlaysAt(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().List->topLevelItemCount() == 0; }, 1000));
    EXPECT_TRUE(Window().Empty->isVisibleTo(&Window()));
    EXPECT_EQ(LoadedVolumeFile("bookmarks"), VolumeFile("Books Volume2", "bookmarks"));
    TBookmarkStore left;
    left.Follow(BookmarksFile());
    ASSERT_EQ(left.List().size(), 3u);
    EXPECT_EQ(left.List()[0].Track, 0);
    EXPECT_EQ(left.List()[0].Position, 33);
    EXPECT_TRUE(left.List()[0].Automatic);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BookmarksTest, AFileThatDoesNotReadIsToldOnceAndLeftAsItIs) {
    const QByteArray garbled = "mp3player bookmarks 1\n0\tten\tmanual\t\t\t\n";
    Windows.reset();
    {
        QFile file(BookmarksFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbled);
    }
    Restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 1000));
    EXPECT_TRUE(Messages[0].contains(BookmarksFile())) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("line 2"))) << Messages[0].toStdString();

    // What the listener does meanwhile is never written over it.
    QTest::keyClick(&Main(), Qt::Key_B, Qt::ControlModifier);
    Bookmarks().ShowWindow();
    EXPECT_EQ(Window().List->topLevelItemCount(), 1) << "kept for the run";
    Choose(0);
    QTest::keyClick(Window().List, Qt::Key_Delete);
    Main().close();
    QTest::qWait(0);
    EXPECT_EQ(FileBytes(), garbled);
    EXPECT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
