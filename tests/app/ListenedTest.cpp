// The listened marks in the whole window set: a track heard to its end or
// into its last 10 s is marked, the tree shows the mark and the group's
// count, the catalog's menu clears and sets them, and they are there again
// after a restart; a garbled file of marks is told and left as it is.
#include "TestCollection.h"

#include "app/GroupJumper.h"
#include "app/ListenedBinding.h"
#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/ListenedDelegate.h"
#include "controls/MessageBox.h"
#include "core/JumpDialog.h"
#include "core/MainWindow.h"
#include "core/VolumeFiles.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The last number of a row is its length in seconds. Tracks count from 0 across the groups, so the
// second book's track is number 3. A 2 s track plays out quickly; the 30 s one has room to stand
// before and inside its last 10 s.
const std::vector<TTestTrack> kBooks = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 2},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 30},
    {1, "Первая книга", "Глава третья", "Book1\\03", 2},
    {2, "Вторая книга", "Начало", "Book2\\01", 2},
};

class ListenedTest : public ::testing::Test {
  protected:
    // An optional, so that Restart can end one session and begin the next. As the first member it
    // is destroyed last, after the windows.
    std::optional<TSessionScope> FreshSession{std::in_place};
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Config = Root.filePath(QStringLiteral("config"));
        Bin = Root.filePath(QStringLiteral("bin"));
        for (const QString& d : {Config, Bin})
            QDir().mkpath(d);
        // The environment, the executable's path and the collection's files must be in place
        // before Start builds the windows.
        qputenv("MP3PLAYER_CONFIG_DIR", Config.toUtf8());
        qputenv("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.filePath(QStringLiteral("no-disc"))).toUtf8());
        SetExecutablePath((Bin + QStringLiteral("/mp3player")).toUtf8().constData());
        SetCollectionFolder("");
        ResetPlayerState();
        // The handler holds `this`, so TearDown takes it off before the fixture dies.
        SetMessageHandler([this](const QString& text) { Messages << text; });
        WriteCollection(Bin, 1, "Books", kBooks, false);
        WriteVolumeSettings("Books", 1, Root.path());
        Start();
    }
    void TearDown() override {
        Windows.reset();
        SetMessageHandler({});
        qunsetenv("MP3PLAYER_DRIVES");
    }
    void Start() {
        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
    }
    // The player closed and started again, the collection loaded anew.
    void Restart() {
        // The old windows go first, while their session still stands. The files under Root are
        // left alone, so what the next run knows of the marks comes from disk.
        Windows.reset();
        FreshSession.reset();
        FreshSession.emplace();
        ResetPlayerState();
        Start();
    }
    void Load() {
        Windows->MainForm()->LoadCollection();
        ASSERT_TRUE(Session().CatalogLoaded);
    }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
    TCatalogTreeView& Tree() { return *Windows->CatForm()->TreeView(); }
    TTreeNode* Group(int i) { return Windows->CatForm()->Catalog().Nodes().Root(i); }
    QVariant Shown(const TTreeNode* node, int role) {
        return Tree().ItemModel()->IndexOf(node).data(role);
    }
    // Reads the marks themselves, while Shown reads the tree's model; a test can hold the two
    // against each other.
    bool Listened(int32_t track) { return Windows->Listened()->Marks().Listened(track); }
    // The catalog menu of a node, one of its items triggered.
    void MenuItem(TTreeNode* node, const char* item) {
        QMenu* menu = Windows->CatForm()->ContextMenu()->Popup(node, QPoint(10, 10));
        ASSERT_NE(menu, nullptr);
        // Items are found by object name, not by caption. The enabled check below also makes each
        // use a test that the menu offers the item for the node's present marks.
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        menu->close();
    }

    QTemporaryDir Root;
    QString Config, Bin;
    QStringList Messages;
    std::unique_ptr<TPlayerWindowSet> Windows;
};

TEST_F(ListenedTest, HeardToTheEndOrIntoTheLastTenSecondsShownAndKept) {
    Load();
    ASSERT_EQ(Session().CurrentTrack, 0);
    EXPECT_FALSE(Listened(0));
    // Marked tracks first, then the group's total.
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("0/3"));
    // The first track (2 s) plays to its end; the second (30 s) follows.
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 10000));
    EXPECT_TRUE(Listened(0)) << "heard to its end";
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
    // At 18 s of 30 there are 12 s left, too many for a mark.
    Engine().SetCurrentPosition(18);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 18; }, 5000));
    // Asking by hand makes sure a look was taken at 18 s; otherwise a missing mark might just mean
    // that no tick had come yet.
    Windows->Listened()->LookAtPosition(); // as the position tick does
    EXPECT_FALSE(Listened(1)) << "more than 10 s before the end is not heard out";
    // 21 s leaves 9 s. Now the player's own tick has to find it.
    Engine().SetCurrentPosition(21);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listened(1); }, 5000)) << "in its last 10 s";
    Windows->MainForm()->NextBtnClick();
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("2/3"));
    // Paused so that the third track, 2 s long, does not play out and earn a mark.
    Windows->VidOutForm()->PauseIfPlaying();

    Restart();
    Load();
    EXPECT_TRUE(Listened(0)) << "kept across a restart";
    EXPECT_TRUE(Listened(1));
    EXPECT_FALSE(Listened(2));
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("2/3"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListenedTest, TheCatalogMenuMarksATrackOrAGroup) {
    Load();
    // Unpaused, the 2 s first track would soon end and add a mark the menu did not set.
    Windows->VidOutForm()->PauseIfPlaying();
    MenuItem(Group(1)->Item(0), "ListenedItem");
    EXPECT_TRUE(Listened(3));
    EXPECT_EQ(Shown(Group(1), kGroupCountRole).toString(), QStringLiteral("1/1"));
    // A group's item acts on its three tracks at once; taking one back below leaves 3 - 1 = 2.
    MenuItem(Group(0), "ListenedItem");
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("3/3"));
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
    MenuItem(Group(0), "NotListenedItem");
    EXPECT_EQ(Shown(Group(0), kGroupCountRole).toString(), QStringLiteral("0/3"));

    Restart();
    Load();
    EXPECT_FALSE(Listened(0)) << "cleared, also after a restart";
    // The mark that stayed shows the file was read again, not just that nothing is marked.
    EXPECT_TRUE(Listened(3));
}

TEST_F(ListenedTest, AGarbledFileIsToldOnceAndLeftAsItIs) {
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    // Asked for while the collection is loaded, since the path belongs to the loaded volume.
    const std::optional<QString> file = LoadedVolumeFile("listened");
    ASSERT_TRUE(file);
    // The length is given because the first byte is zero: taken as a C string the array would be
    // empty. The 20 bytes include the literal's closing zero.
    const QByteArray garbled("\x00\x01 not marks at all", 20);
    {
        // The block closes the file, so the bytes are on disk before the restart reads them.
        QFile out(*file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(garbled);
    }
    Restart();
    Load();
    Windows->VidOutForm()->PauseIfPlaying();
    // The message may come after Load has returned.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 2000));
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("Books Volume1.listened")));
    MenuItem(Group(0), "ListenedItem");
    EXPECT_TRUE(Listened(0)) << "marks hold for the run";
    Windows->MainForm()->LoadCollection();
    // Time for a second message to arrive; counted at once, a late one would be missed.
    QTest::qWait(50);
    EXPECT_EQ(Messages.size(), 1) << "told once";
    QFile in(*file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), garbled) << "never written over";
}
TEST_F(ListenedTest, JumpWithinTheGroupCountsOverItsCheckedTracks) {
    Load();
    ASSERT_EQ(Session().CurrentTrack, 0);
    Windows->Comforts()->Actions().AskJumpTime();
    // The pointer turns null when the dialog is deleted, which is how the test sees it close.
    QPointer<TJumpDialog> dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->WithinGroup->setChecked(true);
    EXPECT_TRUE(dialog->Hint->text().contains(QStringLiteral("group")));
    // Captures by reference, so after the dialog is opened anew the same lambda types into the new
    // one.
    const auto jump = [&](const char* typed) {
        dialog->TimeEdit->setText(QString::fromLatin1(typed));
        dialog->Jump();
    };
    // The other tracks' lengths are measured first; then it goes.
    jump("0:10");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 10000))
        << (dialog ? dialog->Why->text().toStdString() : "");
    EXPECT_EQ(Session().CurrentTrack, 1) << "2 s of the first track, 8 s into the second";
    // The track changes before the seek in it is done, hence a wait for the place too.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() > 7; }, 5000));
    EXPECT_NEAR(Engine().CurrentPosition(), 8, 1.5);

    // The switch stays as it was chosen; bad input and a time past the
    // group's end are told.
    Windows->Comforts()->Actions().AskJumpTime();
    dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->WithinGroup->isChecked());
    jump("1:xx");
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("Type a time")));
    jump("5:00");
    // The group lasts about 2 + 30 + 2 = 34 s. The text is cut after the tens, so a measured
    // length slightly off still fits.
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("from 00:00:00 to 00:00:3")))
        << dialog->Why->text().toStdString();
    ASSERT_FALSE(dialog.isNull());

    // An unchecked track does not count.
    TTreeNode* second = Group(0)->Item(1);
    // Without the second track 0:03 is 2 s of the first and 1 s of the third; counted, it would
    // land in the second.
    second->SetChecked(false);
    jump("0:03");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    EXPECT_EQ(Session().CurrentTrack, 2);
    // An unchecked track keeps its place in the spans and is told apart by its flag, so indexes
    // still match the group's items.
    const std::vector<TGroupSpan> spans = Windows->Comforts()->GroupJumper()->Spans();
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_FALSE(spans[1].Checked);
    ASSERT_TRUE(spans[0].Length);
    EXPECT_NEAR(*spans[0].Length, 2, 0.2);
    Windows->VidOutForm()->PauseIfPlaying();
}

} // namespace

int main(int argc, char** argv) {
    // Widgets and the waits' event loop need the application object, so it stands before the first
    // test and outlives the last.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
