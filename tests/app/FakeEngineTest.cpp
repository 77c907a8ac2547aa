// The whole window set on an engine that plays at once: the play queue as
// the main window binds it, from the collection load to the followers that
// begin, in milliseconds and without sound.
#include "FakeEngineFixture.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "catalog/CatalogWindow.h"
#include "catalog/PlayOrder.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/ResumePoint.h"
#include "core/SmartRewind.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/EnvGuard.h"
#include "tests/playback/FakeMediaEngine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Short files: the queue runs eight ahead.
const std::vector<TTestTrack> kFour = {{1, "A", "a", "A\\1", 1},
                                       {1, "A", "b", "A\\2", 1},
                                       {1, "A", "c", "A\\3", 1},
                                       {1, "A", "d", "A\\4", 1}};

// Starts the player afresh for each test and records the tracks it opens. Tests compare three
// views of the same run: the main window's queue as track numbers, the engine's queue as files,
// and Opened as what really began.
class FakeEngineTest : public TFakeEngineFixture {
  protected:
    void SetUp() override {
        TFakeEngineFixture::SetUp();
        // A failed ASSERT in the base SetUp ends only that function, so the failure is checked
        // here before windows are made on a half-prepared folder.
        if (!HasFatalFailure())
            Restart();
    }
    // A fresh start of the player, as a first start finds it.
    void Restart() {
        // A resume point left by an earlier run could start the player elsewhere than at track 0,
        // which Load insists on.
        ForgetResumePoint();
        Opened.clear();
        StartOnFakeEngine();
        // Registered after the start, which resets the player's state. Each opening must add
        // exactly one entry, as tests compare the whole list and wait on its size.
        TrackOpened.Register([this](int32_t index) { Opened.push_back(index); });
    }
    // Restart replaces the window set, so these are asked anew at each use; a reference kept
    // across a Restart would dangle.
    TMainForm& Main() { return *Windows->MainForm(); }
    TPlayerMenu& Menu() { return *Windows->Comforts()->Menu(); }
    TCatalogTree& Tree() { return Windows->CatForm()->Catalog(); }
    // Writes the tracks as volume 1 into the executable's folder, loads them, and returns once the
    // first track plays. Tracks_ is set first because File finds its paths through it.
    void Load(const std::vector<TTestTrack>& tracks) {
        Tracks_ = tracks;
        WriteCollection(Bin(), 1, "TestColl", tracks, false);
        Main().LoadCollection();
        ASSERT_EQ(Session().CurrentTrack, 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Engine->PlayState() == TMediaEngine::psPlaying; }, 1000));
    }
    // Needs a Load before it and an index within its tracks. Both sides of a comparison take the
    // canonical path, so links or dots in the temporary folder's path make no difference.
    QString File(int32_t track) const {
        return QFileInfo(TrackFile(Bin(), Tracks_[size_t(track)])).canonicalFilePath();
    }
    QStringList Files(const std::vector<int32_t>& tracks) const {
        QStringList files;
        for (int32_t t : tracks)
            files << File(t);
        return files;
    }
    QStringList EngineQueue() const {
        QStringList files;
        for (const QString& f : Engine->QueuedFileNames())
            files << QFileInfo(f).canonicalFilePath();
        return files;
    }
    // Goes through the tree's mouse handling rather than setting the check directly, so that the
    // queue hears of it as it would from a user. The track must have a node in the tree.
    void Uncheck(int32_t track) {
        Tree().Nodes().MousePress(Tree().FindTrackNode(track), true);
        ASSERT_FALSE(Tree().FindTrackNode(track)->Checked());
    }

    std::vector<TTestTrack> Tracks_;
    // Track numbers in the order they were opened since the last Restart, the loaded one first.
    std::vector<int32_t> Opened;
};

TEST_F(FakeEngineTest, TheEngineHasTheQueueAndEachFollowerThatBeginsMovesItOn) {
    Load(kFour);
    // Track 0 sounds, so the eight places go on from 1 and run round the four tracks twice, ending
    // at 0.
    const std::vector<int32_t> first = {1, 2, 3, 0, 1, 2, 3, 0};
    EXPECT_EQ(Main().QueuedTracks(), first);
    EXPECT_EQ(EngineQueue(), Files(first)) << "handed with the track, in order";
    EXPECT_EQ(Engine->Loaded.size(), 1);

    Engine->PlayToEnd();
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 1000));
    // Track 1 has left the front and a new 1 follows the 0 at the end; the seven between have only
    // moved up.
    const std::vector<int32_t> second = {2, 3, 0, 1, 2, 3, 0, 1};
    EXPECT_EQ(Main().QueuedTracks(), second) << "one more decided at the far end";
    EXPECT_EQ(EngineQueue(), Files(second));
    EXPECT_EQ(Opened, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Engine->Loaded.size(), 1) << "a follower is no load";

    // The checks change: the engine has what the queue decided at once.
    Uncheck(2);
    // Track 1 sounds and 2 is passed by, so the round is 3, 0, 1: two full rounds fill six places,
    // and 3, 0 the last two.
    const std::vector<int32_t> unchecked = {3, 0, 1, 3, 0, 1, 3, 0};
    EXPECT_EQ(Main().QueuedTracks(), unchecked);
    EXPECT_EQ(EngineQueue(), Files(unchecked));

    // Two taken ahead stay; what follows them is decided after them.
    Engine->TakeFollowers(2);
    Uncheck(0);
    // The engine holds 3 and 0 already, so 0 keeps its place though its check is gone. The other
    // six places alternate between 1 and 3, the tracks still checked.
    const std::vector<int32_t> taken = {3, 0, 1, 3, 1, 3, 1, 3};
    EXPECT_EQ(Main().QueuedTracks(), taken);
    EXPECT_EQ(EngineQueue(), Files(taken));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FakeEngineTest, TheEndOfARunStartsTheNextTrackWithAQueueOfItsOwn) {
    // A long file ends each chain: one follower at a time.
    std::vector<TTestTrack> tracks = kFour;
    tracks[1].Seconds = 80;
    Load(tracks);
    EXPECT_EQ(Main().QueuedTracks(), (std::vector<int32_t>{1}));
    // The follower goes before it sounds: the end of stream reaches the main
    // window, which plays the next track by loading it.
    ASSERT_TRUE(Engine->SetFollowers({}));
    Engine->PlayToEnd();
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 1000));
    // One load from Load and one from the end of the stream; had the follower begun by itself, the
    // count would still be 1.
    EXPECT_EQ(Engine->Loaded.size(), 2);
    EXPECT_EQ(QFileInfo(Engine->FileName()).canonicalFilePath(), File(1));
    // Decided anew from track 1, the chain runs through the short 2, 3 and 0 and ends with the
    // long track 1.
    EXPECT_EQ(Main().QueuedTracks(), (std::vector<int32_t>{2, 3, 0, 1}));
    EXPECT_EQ(EngineQueue(), Files({2, 3, 0, 1}));
}

// Plays twelve tracks in random order, then replays the generator from its reset state and expects
// the same tracks. Neither the moment random is pressed nor a queue thrown away by an uncheck may
// change which draw a track gets.
TEST_F(FakeEngineTest, RandomPlayTakesTheGeneratorsDrawsInOrder) {
    std::vector<TTestTrack> nine;
    const char* const paths[] = {"A\\1", "A\\2", "A\\3", "A\\4", "A\\5",
                                 "A\\6", "A\\7", "A\\8", "A\\9"};
    for (const char* path : paths)
        nine.push_back({1, "A", "t", path, 1});
    struct TCase {
        const char* Name;
        bool RandomBeforeLoad;
        bool UncheckFirstFollower;
    };
    const TCase cases[] = {
        {"random pressed before the load", true, false},
        {"random pressed after the load", false, false},
        {"before the load, the first follower unchecked", true, true},
        {"after the load, the first follower unchecked", false, true},
    };
    // More than the loaded track and its eight followers, so draws made later, as the queue moves
    // on, are checked too.
    constexpr size_t kSounding = 12;
    for (const TCase& c : cases) {
        Restart();
        if (c.RandomBeforeLoad)
            QTest::mouseClick(Main().RndBtn, Qt::LeftButton);
        Load(nine);
        if (!c.RandomBeforeLoad)
            QTest::mouseClick(Main().RndBtn, Qt::LeftButton);
        ASSERT_FALSE(Main().QueuedTracks().empty()) << c.Name;
        std::vector<int32_t> checked;
        // Taken before the uncheck, which changes the queue. The -1 matches no track, so in the
        // other cases all nine stay in the list.
        const int32_t unchecked = c.UncheckFirstFollower ? Main().QueuedTracks().front() : -1;
        if (c.UncheckFirstFollower)
            Uncheck(unchecked);
        // A draw is a place in this list, not a track number: with track 3 unchecked, a draw of 3
        // means track 4.
        for (int32_t t = 0; t < int32_t(nine.size()); ++t)
            if (t != unchecked)
                checked.push_back(t);
        // The load has already opened one track, so after the k-th end there must be k + 1, and
        // twelve when the loop is done.
        for (size_t k = 1; k < kSounding; ++k) {
            Engine->PlayToEnd();
            ASSERT_TRUE(QTest::qWaitFor([&] { return Opened.size() == k + 1; }, 1000)) << c.Name;
        }
        // The load's own draw is the first of the run, among all the tracks;
        // each track that sounds after it takes the next draw.
        const uint32_t now = RandomGeneratorState();
        // The replay uses the player's own generator, whose state was saved just above and is put
        // back after it, as the window set is still running.
        ResetRandomGenerator();
        // Load insists on track 0, so this first draw among nine has to come out as 0.
        std::vector<int32_t> expected = {int32_t(RandomDraw(uint32_t(nine.size())))};
        // With a track unchecked, these are eleven draws among eight. The draws spent on the queue
        // before the uncheck must not show, or every later track would be off.
        while (expected.size() < kSounding)
            expected.push_back(checked[RandomDraw(uint32_t(checked.size()))]);
        SetRandomGeneratorState(now);
        EXPECT_EQ(Opened, expected) << c.Name;
        EXPECT_EQ(Engine->Loaded.size(), 1) << c.Name << ": one run of followers";
    }
}

// A pause, then Play: the player goes back the more the longer the pause,
// on a clock of the test's own, so an hour passes at once.
TEST_F(FakeEngineTest, PlayAfterAPauseRewindsByThePausesLength) {
    using namespace std::chrono_literals;
    Load({{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1}});
    auto now = std::chrono::steady_clock::time_point();
    // The clock reads the variable by reference, so adding to it is all it takes to let time pass.
    Windows->Comforts()->Rewind().SetClock([&now] { return now; });
    TPlayerActions& a = Windows->Comforts()->Actions();
    struct TCase {
        const char* Name;
        std::chrono::milliseconds Pause;
        bool SwitchOn;
        double SoughtWhilePaused; // < 0: none
        double PlaysFrom;
    };
    // All start from 30, so the rewinds are 0 s after 2 s, 5 s after a minute, 11 s after ten
    // minutes, and 15 s after an hour as after eight. The switched-off case stays last: the check
    // after the loop expects the switch to be left off.
    const TCase cases[] = {
        {"a breath", 2s, true, -1, 30},
        {"a minute", 1min, true, -1, 25},
        {"ten minutes", 10min, true, -1, 19},
        {"an hour", 1h, true, -1, 15},
        {"a night", 8h, true, -1, 15},
        {"a seek while paused", 1h, true, 40, 40},
        {"switched off in the menu", 1h, false, -1, 30},
    };
    for (const TCase& c : cases) {
        Menu().Refresh();
        // Triggering flips the switch, so it is done only when the state differs from the one the
        // case wants.
        if (Menu().Item(QStringLiteral("SmartRewindItem"))->isChecked() != c.SwitchOn)
            Menu().Item(QStringLiteral("SmartRewindItem"))->trigger();
        ASSERT_EQ(Windows->Comforts()->Actions().SmartRewindOn(), c.SwitchOn) << c.Name;
        // Each case ends at a position of its own, so the next one first goes back to 30.
        a.SeekTo(30);
        QTest::mouseClick(Main().PauseBtn, Qt::LeftButton);
        ASSERT_EQ(Engine->PlayState(), TMediaEngine::psPaused) << c.Name;
        now += c.Pause;
        if (c.SoughtWhilePaused >= 0)
            a.SeekTo(c.SoughtWhilePaused);
        QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
        ASSERT_EQ(Engine->PlayState(), TMediaEngine::psPlaying) << c.Name;
        EXPECT_DOUBLE_EQ(Engine->CurrentPosition(), c.PlaysFrom) << c.Name;
    }
    EXPECT_FALSE(SmartRewindSwitchOn()) << "the menu's switch is kept in mp3.conf";
    // Never before the track's start; another track after a pause starts at
    // its own start.
    a.SetSmartRewind(true);
    // An hour's rewind of 15 s from 4 would end at -11; it stops at 0.
    a.SeekTo(4);
    a.PlayPause();
    now += 1h;
    a.PlayPause();
    EXPECT_DOUBLE_EQ(Engine->CurrentPosition(), 0);
    // The pause belongs to the first track. The rewind it earned must not carry over to the
    // second, which starts at 0.
    a.SeekTo(30);
    a.Pause();
    now += 1h;
    a.NextTrack();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine->PlayState() == TMediaEngine::psPlaying; }, 1000));
    EXPECT_EQ(Session().CurrentTrack, 1);
    EXPECT_DOUBLE_EQ(Engine->CurrentPosition(), 0);
    // Back on the first track, a new pause of an hour takes 15 s off 30, so the rewind dropped at
    // the track change has not switched off later ones.
    a.PreviousTrack();
    a.SeekTo(30);
    a.Pause();
    now += 1h;
    a.Play();
    EXPECT_DOUBLE_EQ(Engine->CurrentPosition(), 15) << "a pause of its own rewinds again";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

int main(int argc, char** argv) {
    // Made before any test runs and outliving them all, since Qt's widgets need an application
    // object; hence a main of its own.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
