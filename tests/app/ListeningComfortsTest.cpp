// The listened marks, the jump within a group and the recent collections in
// the whole window set: a track heard to its end or into its last 10 s is
// marked, the tree shows the mark and the group's count, the catalog's menu
// clears and sets them, and they are there again after a restart (a garbled
// file told and left as it is); a time of the group starts its track there;
// the menu lists the collections opened last and opens them again.
#include "WindowSetFixture.h"

#include "app/GroupJumper.h"
#include "app/ListenedBinding.h"
#include "app/ListeningTime.h"
#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "app/RecentBinding.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/ListenedDelegate.h"
#include "controls/MessageBox.h"
#include "core/JumpDialog.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/VolumeFiles.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/EnvGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// The tests use the tracks' numbers bare: 0 to 2 are the first group, 3 the second, 4 the third.
// The last row's sixth value parts the track's length from its file's: the track ends at 3 s while
// the recording goes on to 30 s, so code that took the engine's length for the track's would be
// found out.
const std::vector<TTestTrack> kBooks = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 2},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 30},
    {1, "Первая книга", "Глава третья", "Book1\\03", 2},
    {2, "Вторая книга", "Начало", "Book2\\01", 2},
    {3, "Отрывки", "Отрывок", "Book3\\01", 30, 3}, // 3 s of a 30 s file
};

class ListeningComfortsTest : public TWindowSetFixture {
  protected:
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure is asked
    // for before going on. The collection and its settings are written before Start, so they are
    // there when the windows come up.
    void SetUp() override {
        TWindowSetFixture::SetUp();
        if (HasFatalFailure())
            return;
        WriteCollection(Bin, 1, "Books", kBooks, false);
        WriteVolumeSettings("Books", 1, Root.path());
        Start();
    }
    // Loading also starts the first track, so a test that counts marks pauses right after it. A
    // failed ASSERT here leaves just this helper; the test that called it goes on with the failure
    // noted.
    void Load() {
        Windows->MainForm()->LoadCollection();
        ASSERT_TRUE(Session().CatalogLoaded);
    }
    // Looked up through Windows at each call, because Restart replaces the whole set; a reference
    // or a node kept from before it would dangle.
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
    TCatalogTreeView& Tree() { return *Windows->CatForm()->TreeView(); }
    TTreeNode* Group(int i) { return Windows->CatForm()->Catalog().Nodes().Root(i); }
    // Asks the model by role, as a delegate does when it paints, so a mark that was set but did
    // not reach the tree fails a test here.
    QVariant Shown(const TTreeNode* node, int role) {
        return Tree().ItemModel()->IndexOf(node).data(role);
    }
    bool Listened(int32_t track) { return Windows->Listened()->Marks().Listened(track); }
    // The catalog menu of a node, one of its items triggered.
    void MenuItem(TTreeNode* node, const char* item) {
        QMenu* menu = Windows->CatForm()->ContextMenu()->Popup(node, QPoint(10, 10));
        ASSERT_NE(menu, nullptr);
        // The name is the action's object name, so a change of caption does not matter. A greyed
        // item stops the helper before the trigger and the failure prints its name.
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        // Triggering an action from code does not close its menu, so that is done here.
        menu->close();
    }
};

TEST_F(ListeningComfortsTest, HeardToTheEndOrIntoTheLastTenSecondsShownAndKept) {
    Load();
    // No play command was given: the load itself began with track 0, and the wait below counts on
    // it running.
    ASSERT_EQ(Session().CurrentTrack, 0);
    EXPECT_FALSE(Listened(0));
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("0/3"));
    // The first track (2 s) plays to its end; the second (30 s) follows.
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 10000));
    // The track number can move on before the mark is set, so the mark has a wait of its own; the
    // tree is read after it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Listened(0); }, 2000)) << "heard to its end";
    EXPECT_TRUE(Shown(Group(0)->Item(0), kListenedRole).toBool());
    EXPECT_FALSE(Shown(Group(0)->Item(1), kListenedRole).toBool());
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("1/3"));
    EXPECT_EQ(Shown(Group(1), kGroupCountRole).toString(), QStringLiteral("0/1"));
    // The mark leaves the box and the title's colours as they were.
    EXPECT_EQ(Shown(Group(0)->Item(0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Shown(Group(0)->Item(0), Qt::DisplayRole).toString(), QStringLiteral("Глава первая"));

    // Into the second track's last 10 s, then on to the next before its end.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().Duration() > 29; }, 5000));
    EXPECT_FALSE(Listened(1));
    // The last 10 s of the 30 s track begin at 20 s. 18 s is close before them, with 12 s left,
    // yet far enough that playing on does not cross the border during the check.
    Engine().SetCurrentPosition(18);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 18; }, 5000));
    // Without this call the next line could pass merely because the player had not looked since
    // the seek.
    Windows->Listened()->LookAtPosition(); // as the position tick does
    EXPECT_FALSE(Listened(1)) << "more than 10 s before the end is not heard out";
    // One second past the border, 9 s before the end. Nothing is called by hand this time, so the
    // wait also proves that the running player looks by itself.
    Engine().SetCurrentPosition(21);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listened(1); }, 5000)) << "in its last 10 s";
    // Leaving the track early must not take its mark back: with the first track's that makes two
    // of three.
    Windows->MainForm()->NextBtnClick();
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("2/3"));

    // A short track that is a stretch of its file is heard out at its end
    // position, where the file plays on.
    Windows->MainForm()->PlayTrack(4);
    ASSERT_EQ(Session().CurrentTrack, 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listened(4); }, 10000));
    // At 3 s long, track 4 lies wholly within its own last 10 s, so a mark given by that rule
    // alone would come at its start; this line rules that out. The next rules out counting from
    // the file's 30 s, which would mark it at about 20 s.
    EXPECT_GE(Engine().CurrentPosition(), 3);
    EXPECT_LT(Engine().CurrentPosition(), 10);
    // Playback stands still before the restart, so no further track is heard out while the windows
    // close.
    Windows->VidOutForm()->PauseIfPlaying();

    Restart();
    Load();
    EXPECT_TRUE(Listened(0)) << "kept across a restart";
    EXPECT_TRUE(Listened(1));
    // Track 2 was not played out, so a file that brought back the whole group as marked would fail
    // here.
    EXPECT_FALSE(Listened(2));
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("2/3"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListeningComfortsTest, TheCatalogMenuMarksATrackOrAGroup) {
    Load();
    // The marks below should come from the menu alone; left playing, track 0 would be heard out
    // within 2 s.
    Windows->VidOutForm()->PauseIfPlaying();
    // Item 0 of the second group is track 3, since the first group holds 0 to 2.
    MenuItem(Group(1)->Item(0), "ListenedItem");
    EXPECT_TRUE(Listened(3));
    EXPECT_EQ(Shown(Group(1), kGroupCountRole).toString(), QStringLiteral("1/1"));
    MenuItem(Group(0), "ListenedItem");
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("3/3"));
    // Clearing one track in a fully marked group leaves the others: 3 - 1 = 2.
    MenuItem(Group(0)->Item(1), "NotListenedItem");
    EXPECT_FALSE(Listened(1));
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("2/3"));
    {
        // What would change nothing is offered greyed.
        QMenu* menu = Windows->CatForm()->ContextMenu()->Popup(Group(1), QPoint(10, 10));
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("ListenedItem"))->isEnabled());
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("NotListenedItem"))->isEnabled());
        menu->close();
    }
    // The group is partly marked at 2/3, and clearing it must take both marks without asking that
    // it be full.
    MenuItem(Group(0), "NotListenedItem");
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("0/3"));

    Restart();
    Load();
    // Both directions are checked after the restart: a cleared mark stays away, and track 3 shows
    // that the marks were read back at all.
    EXPECT_FALSE(Listened(0)) << "cleared, also after a restart";
    EXPECT_TRUE(Listened(3));
}

TEST_F(ListeningComfortsTest, TheMarksFollowTheVolumeLoaded) {
    const QString other = Root.filePath(QStringLiteral("other"));
    // The same tracks under another name and volume number. As the track numbers are equal in
    // both, marks kept by number alone would show up in the wrong collection.
    WriteCollection(other, 3, "Other", kBooks, false);
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    MenuItem(Group(0), "ListenedItem");
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("3/3"));
    Windows->Comforts()->LoadFolder(other);
    Windows->VidOutForm()->PauseIfPlaying();
    // The name proves that the other collection is really loaded; a load that failed would leave
    // the first one's marks to be read.
    ASSERT_EQ(Session().IniFileName, "Other");
    EXPECT_FALSE(Listened(0)) << "another volume, marks of its own";
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("0/3"));
    // A mark made here, on track 3, must stay with this volume; the last line of the test looks
    // for it in the first one.
    MenuItem(Group(1)->Item(0), "ListenedItem");
    SetCollectionFolder(""); // the collection beside the executable again
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    // Back in the first volume its own three marks are there and the other's track 3 is not, so
    // neither set was written over the other.
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("3/3"));
    EXPECT_FALSE(Listened(3));
}

TEST_F(ListeningComfortsTest, AGarbledFileIsToldOnceAndLeftAsItIs) {
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    const std::optional<QString> file = LoadedVolumeFile("listened");
    // Empty when there is no such file name to give, so it is checked before it is dereferenced.
    ASSERT_TRUE(file);
    // Given with its length, since a C string would end at the zero in front and leave nothing to
    // garble the file with.
    const QByteArray garbled("\x00\x01 not marks at all", 20);
    {
        // No mark was made in this run, and the file object closes at the end of the block, before
        // the restart that should find the garbled bytes.
        QFile out(*file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(garbled);
    }
    Restart();
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    // Messages outlives the restart. The one awaited here may be told from the event loop, after
    // Load has returned.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 2000));
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("Books Volume1.listened")));
    // The garbled file does not switch the marks off: they work in memory for this run, and the
    // last check shows that they were not saved over it.
    MenuItem(Group(0), "ListenedItem");
    EXPECT_TRUE(Listened(0)) << "marks hold for the run";
    // A second load in the same run meets the same garbled file and must stay silent about it.
    Windows->MainForm()->LoadCollection();
    // Runs the event loop for a moment, so that a second message posted for later would be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(Messages.size(), 1) << "told once";
    QFile in(*file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), garbled) << "never written over";
}
TEST_F(ListeningComfortsTest, JumpWithinTheGroupCountsOverItsCheckedTracks) {
    Load();
    ASSERT_EQ(Session().CurrentTrack, 0);
    Windows->Comforts()->Actions().AskJumpTime();
    // The dialog is a child of the main window and the call returned while it is open. The guarded
    // pointer becomes null once it is deleted, and the waits below take that for a jump that was
    // made.
    QPointer<TJumpDialog> dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->WithinGroup->setChecked(true);
    EXPECT_TRUE(dialog->Hint->text().contains(QStringLiteral("group")));
    // The lambda reads `dialog` afresh at each call, so it serves the second dialog too. It needs
    // an open one.
    const auto jump = [&](const char* typed) {
        dialog->TimeEdit->setText(QString::fromLatin1(typed));
        dialog->Jump();
    };
    // The other tracks' lengths are measured first; then it goes.
    jump("0:10");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 10000))
        << (dialog ? dialog->Why->text().toStdString() : "");
    EXPECT_EQ(Session().CurrentTrack, 1) << "2 s of the first track, 8 s into the second";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() > 7; }, 5000));
    // The margin covers the playing that goes on during the wait and small errors in the measured
    // lengths.
    EXPECT_NEAR(Engine().CurrentPosition(), 8, 1.5);

    // The switch stays as it was chosen; bad input and a time past the
    // group's end are told.
    Windows->Comforts()->Actions().AskJumpTime();
    dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->WithinGroup->isChecked());
    // A refused time leaves the dialog open with the reason in it, so the next time can be typed
    // into the same dialog.
    jump("1:xx");
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("Type a time")));
    jump("5:00");
    // The whole group is 2 + 30 + 2 = 34 s, and 5:00 is far past it. The text ends in the middle
    // of the seconds to allow for lengths that measure a little long or short.
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("from 00:00:00 to 00:00:3")))
        << dialog->Why->text().toStdString();
    ASSERT_FALSE(dialog.isNull());

    // An unchecked track does not count.
    TTreeNode* second = Group(0)->Item(1);
    // Now 0:03 skips the 30 s track: 2 s pass in the first, and the remaining second falls in the
    // third, number 2.
    second->SetChecked(false);
    jump("0:03");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    EXPECT_EQ(Session().CurrentTrack, 2);
    // The list still has three entries, as an unchecked track is flagged, not dropped.
    const std::vector<TGroupSpan> spans = Windows->Comforts()->GroupJumper()->Spans();
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_FALSE(spans[1].Checked);
    ASSERT_TRUE(spans[0].Length);
    EXPECT_NEAR(*spans[0].Length, 2, 0.2);
    Windows->VidOutForm()->PauseIfPlaying();
}

TEST_F(ListeningComfortsTest, AGroupTimeBehindATrackOfUnknownLengthIsToldOutOfReach) {
    Load();
    // The first track's length must be known from playing before measuring is replaced below: the
    // jump at the end of the test rests on it.
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().LengthKnown; }, 5000));
    Windows->VidOutForm()->PauseIfPlaying();
    // The background's measuring, which the jump shares, finds no length.
    auto measured = std::make_shared<std::vector<QString>>();
    // The list and its lock are shared with the measuring function, which holds copies of both
    // pointers. It may be called on another thread, and still after this test's own variables are
    // gone.
    auto guard = std::make_shared<std::mutex>();
    Windows->Comforts()->ListeningTime()->Measurer().MeasureFile =
        [measured, guard](const QString& path, const std::atomic<bool>*) {
            const std::lock_guard<std::mutex> lock(*guard);
            measured->push_back(QFileInfo(path).fileName());
            // An empty result stands for a file whose length could not be found.
            return std::optional<double>();
        };
    Windows->Comforts()->Actions().AskJumpTime();
    QPointer<TJumpDialog> dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->WithinGroup->setChecked(true);
    dialog->TimeEdit->setText(QStringLiteral("0:10"));
    dialog->Jump();
    // Read straight after the jump, before the event loop has run, so the dialog still says that
    // it is waiting.
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("Measuring")))
        << dialog->Why->text().toStdString();
    // The pointer is tested first: if the dialog wrongly closed, the wait runs out and fails
    // instead of reading a deleted object.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog && dialog->Why->text().contains(QStringLiteral("not known")); }, 5000))
        << (dialog ? dialog->Why->text().toStdString() : "closed");
    // 0:10 lies beyond the first track's 2 s, so the second track's length is the first one
    // missing, and the message names that track.
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("Глава вторая")));
    {
        // Measuring may still be going on for the rest of the collection, so the list is read
        // under the lock and may hold more than two names.
        const std::lock_guard<std::mutex> lock(*guard);
        ASSERT_GE(measured->size(), 2u);
        EXPECT_EQ(QStringList({(*measured)[0], (*measured)[1]}),
                  QStringList({QStringLiteral("02.mp3"), QStringLiteral("03.mp3")}))
            << "the group's other two recordings first, ahead of the background's quiet";
    }
    EXPECT_EQ(Session().CurrentTrack, 0) << "nothing started";
    // Within the first track it still goes.
    dialog->TimeEdit->setText(QStringLiteral("0:01"));
    // One second is inside the first track, whose length is known, so no other length has to be
    // waited for. The dialog is still the one that refused before.
    dialog->Jump();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    EXPECT_EQ(Session().CurrentTrack, 0);
}

// The recent list as the player's menu shows it.
QStringList RecentCaptions(TPlayerWindowSet& windows) {
    // The menu is refreshed first, as item numbers follow the list of the last refresh. The loop
    // runs until a number has no item, so an empty list gives no captions; the item that stands in
    // for it has another name.
    TPlayerMenu& menu = *windows.Comforts()->Menu();
    menu.Refresh();
    QStringList captions;
    for (int i = 0; QAction* item = menu.Item(QStringLiteral("RecentItem%1").arg(i)); ++i)
        captions << item->text();
    return captions;
}

TEST_F(ListeningComfortsTest, RecentCollectionsNewestFirstWithTheirPlaceAndKept) {
    const QString a = Root.filePath(QStringLiteral("Книги А"));
    const QString b = Root.filePath(QStringLiteral("B"));
    WriteCollection(a, 1, "BooksA", kBooks, false);
    WriteCollection(b, 1, "BooksB", kBooks, false);
    // SetUp started the windows without loading anything, so the list begins empty.
    EXPECT_TRUE(RecentCaptions(*Windows).isEmpty());
    EXPECT_FALSE(Windows->Comforts()->Menu()->Item(QStringLiteral("RecentNoneItem"))->isEnabled());
    Windows->Comforts()->LoadFolder(a);
    ASSERT_TRUE(Session().CatalogLoaded);
    // Further into the second track, paused there.
    Windows->MainForm()->PlayTrackAt(1, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().Duration() > 29; }, 5000));
    // Paused soon after 12 s, the place stays in that second, which the exact caption below needs.
    Engine().SetCurrentPosition(12);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 12; }, 5000));
    Windows->VidOutForm()->PauseIfPlaying();
    // Loading the second folder is the moment when the first one's place has to be kept.
    Windows->Comforts()->LoadFolder(b);
    Windows->VidOutForm()->PauseIfPlaying();
    QStringList captions = RecentCaptions(*Windows);
    ASSERT_EQ(captions.size(), 2) << captions.join(QLatin1Char('|')).toStdString();
    // The second folder has just begun its first track; the last digit is left open for the moment
    // it was paused.
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("B — Глава первая, time 00:00:0")))
        << captions[0].toStdString();
    EXPECT_EQ(captions[1], QStringLiteral("Книги А — Глава вторая, time 00:00:12"));

    // The first one chosen again: it loads by the folder's road and goes on top.
    Windows->Comforts()->Menu()->Item(QStringLiteral("RecentItem1"))->trigger();
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().IniFileName, "BooksA");
    Windows->VidOutForm()->PauseIfPlaying();
    captions = RecentCaptions(*Windows);
    // Still two: the folder chosen again moved up and was not entered twice.
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("Книги А — "))) << captions[0].toStdString();

    Restart();
    // The list is read before anything is loaded in the new run, so it comes from what was saved.
    captions = RecentCaptions(*Windows);
    ASSERT_EQ(captions.size(), 2) << "kept across a restart";
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("Книги А — ")));
    EXPECT_TRUE(captions[1].startsWith(QStringLiteral("B — ")));

    // A folder gone is told and taken off the list.
    ASSERT_TRUE(QDir(b).removeRecursively());
    // The first folder is on top since it was chosen last, so item 1 is the folder just deleted.
    Windows->Comforts()->Menu()->Item(QStringLiteral("RecentItem1"))->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("B"))) << Messages.front().toStdString();
    // Nothing was loaded since the restart, and a failed choice must not change that.
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_EQ(RecentCaptions(*Windows).size(), 1);

    // At most ten, each folder once.
    for (int i = 0; i < 11; ++i) {
        // With the folder left from above, the eleven new ones make twelve entries. Ten are kept,
        // newest first: n10 down to n1, so n0 and the older folder drop off.
        const QString folder = Root.filePath(QStringLiteral("n%1").arg(i));
        WriteCollection(folder, 1, "N", kBooks, false);
        Windows->Comforts()->LoadFolder(folder);
        Windows->VidOutForm()->PauseIfPlaying();
    }
    captions = RecentCaptions(*Windows);
    ASSERT_EQ(captions.size(), 10);
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("n10 — ")));
    EXPECT_TRUE(captions[9].startsWith(QStringLiteral("n1 — ")));
}

TEST_F(ListeningComfortsTest, ARecentDiscLoadsFromItsDriveOrSaysWhichToInsert) {
    // Nothing beside the executable: the locator looks on the disc.
    ASSERT_TRUE(QDir(Bin).removeRecursively());
    // The executable's folder is made again, empty, so that its collection alone is gone.
    ASSERT_TRUE(QDir().mkpath(Bin));
    const QString disc = Root.filePath(QStringLiteral("cd"));
    WriteCollection(disc, 2, "Books", kBooks, true);
    // The drive is changed while the windows are open; the disc watch is then called by hand, not
    // waited for.
    Env.Set("MP3PLAYER_DRIVES", (QStringLiteral("d=") + disc).toUtf8());
    Windows->MainForm()->Timer2Timer(); // the disc watch finds and loads it
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().LoadedVolume, 2);
    Windows->MainForm()->Timer2->stop(); // the disc's comings and goings are the test's
    const QString folder = Root.filePath(QStringLiteral("copy"));
    WriteCollection(folder, 1, "Books", kBooks, false);
    // The copy has the same collection name but volume 1, so the two entries differ by volume, and
    // the disc moves down to item 1.
    Windows->Comforts()->LoadFolder(folder);
    Windows->VidOutForm()->PauseIfPlaying();
    QStringList captions = RecentCaptions(*Windows);
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[1].startsWith(QStringLiteral("Books, volume 2")))
        << captions[1].toStdString();

    const QString away = Root.filePath(QStringLiteral("away"));
    // Renaming takes the disc out of its drive and lets it be put back below with the same
    // content.
    ASSERT_TRUE(QDir().rename(disc, away));
    Windows->Comforts()->Menu()->Item(QStringLiteral("RecentItem1"))->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("volume 2")))
        << Messages.front().toStdString();
    EXPECT_EQ(Session().LoadedVolume, 1) << "the folder stays loaded";
    // Unlike a deleted folder, which is struck off, a disc is expected to come back.
    EXPECT_EQ(RecentCaptions(*Windows).size(), 2) << "a disc out of its drive stays on the list";

    ASSERT_TRUE(QDir().rename(away, disc));
    // The failed choice did not reorder the list, so the disc is still item 1.
    Windows->Comforts()->Menu()->Item(QStringLiteral("RecentItem1"))->trigger();
    EXPECT_EQ(Session().LoadedVolume, 2) << "loaded from the drive";
    Windows->VidOutForm()->PauseIfPlaying();
    captions = RecentCaptions(*Windows);
    // Had the load from the drive been entered as a plain folder, there would be a third entry.
    ASSERT_EQ(captions.size(), 2) << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("Books, volume 2")))
        << "the disc, not its drive's folder, on top";
}

} // namespace

int main(int argc, char** argv) {
    // One application object serves the whole run; the windows and the event loop that the waits
    // turn cannot do without it.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
