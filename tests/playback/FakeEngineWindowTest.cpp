// The media output window on an engine that plays at once: the roads from the
// engine's news to the main window, in milliseconds, without sound. The
// stand-in play queue is a list of path texts the main window would hold.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "platform/HostPath.h"
#include "playback/MediaOutputWindow.h"
#include "tests/playback/FakeMediaEngine.h"
#include "tests/playback/TestMainWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the window with a fake engine, a plain vector standing in for the play queue. Host gives
// the path the engine knows a file by, Text the form the queue and OpenMedia take, so checks on
// Engine use the one and checks on Queue the other.
class FakeEngineWindowTest : public ::testing::Test {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Session().SetCurrentTrack(-1);
        Restart();
    }
    // A fresh window on a fresh engine.
    void Restart() {
        // The old window goes first, while the main window whose controls it was given still
        // exists.
        Window.reset();
        Queue.clear();
        Started = 0;
        Main = std::make_unique<TTestMainWindow>();
        TMainWindowControls controls = Main->Controls();
        controls.FollowerPathTexts = [this] { return Queue; };
        controls.QueuedTrackStarted = [this] {
            ++Started;
            // Started counts a surplus call too, and an empty vector is not erased from.
            if (!Queue.empty())
                Queue.erase(Queue.begin());
        };
        auto engine = std::make_unique<TFakeMediaEngine>();
        // Taken before ownership passes to the window, so the tests can still steer the engine;
        // stale once Window is reset.
        Engine = engine.get();
        Window = std::make_unique<TVidOutForm>(controls, nullptr, std::move(engine));
    }
    void TearDown() override {
        // Needed here: Queue and Started are declared after Window, so without this they would be
        // destroyed before it while its controls still refer to them.
        Window.reset();
        Main.reset();
    }

    // The files need not be there: nothing is read.
    QString Host(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
    std::string Text(const char* name) const { return FromHostPath(Host(name)); }
    QStringList Hosts(std::initializer_list<const char*> names) const {
        QStringList hosts;
        for (const char* name : names)
            hosts << Host(name);
        return hosts;
    }
    // Lets the engine's news in.
    bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 1000); }
    void Open(const char* name, std::vector<std::string> followers = {}) {
        // Filled before the load, so FollowerPathTexts already answers with the same list
        // OpenMedia gets. A failed ASSERT below leaves only this helper, not the test that called
        // it.
        Queue = std::move(followers);
        Window->OpenMedia(Text(name), 0, Queue);
        ASSERT_TRUE(WaitFor([this] { return Engine->OpenState() == TMediaEngine::osOpen; }));
        ASSERT_EQ(Engine->PlayState(), TMediaEngine::psPlaying);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TTestMainWindow> Main;
    std::unique_ptr<TVidOutForm> Window;
    TFakeMediaEngine* Engine = nullptr;
    std::vector<std::string> Queue;
    int Started = 0;
};

TEST_F(FakeEngineWindowTest, TheEndOfATrackGoesToTheNext) {
    // With no followers the engine reports the end of the stream, and the load of b.mp3 comes from
    // this answer to the notification.
    Main->OnNotify = [this] { Window->OpenMedia(Text("b.mp3"), 0); };
    Open("a.mp3");
    EXPECT_EQ(Main->Label4->text(), QStringLiteral("00:01:00")) << "the length is shown";
    // Moves away from zero, so that the 00:00:00 expected below proves a reset.
    Engine->SetCurrentPosition(59);
    Engine->PlayToEnd();
    ASSERT_TRUE(WaitFor([this] { return Main->Notifications == 1; }));
    ASSERT_TRUE(WaitFor([this] { return Engine->OpenState() == TMediaEngine::osOpen; }));
    EXPECT_EQ(Engine->Loaded, Hosts({"a.mp3", "b.mp3"}));
    EXPECT_EQ(Engine->PlayState(), TMediaEngine::psPlaying);
    EXPECT_EQ(Main->Label2->text(), QStringLiteral("00:00:00")) << "the new file from its start";
    EXPECT_EQ(Started, 0);
}

TEST_F(FakeEngineWindowTest, AFollowerThatBeginsMovesTheQueueOnWithoutALoad) {
    Open("a.mp3", {Text("b.mp3"), Text("c.mp3")});
    EXPECT_EQ(Engine->QueuedFileNames(), Hosts({"b.mp3", "c.mp3"})) << "handed along with it";
    // A stale reading of 42 out of 60, so that a gauge at 0 can only come from the change of
    // track.
    Main->Gauge1->SetMaxValue(60);
    Main->Gauge1->SetProgress(42);
    Engine->PlayToEnd();
    ASSERT_TRUE(WaitFor([this] { return Started == 1; }));
    EXPECT_EQ(Queue, std::vector<std::string>{Text("c.mp3")}) << "the queue moved on once";
    EXPECT_EQ(Engine->FileName(), Host("b.mp3"));
    EXPECT_EQ(Main->Gauge1->Progress(), 0) << "the read-outs start over";
    EXPECT_EQ(Main->Notifications, 0) << "no end of track between followers";
    // The three ends run a to b, b to c, and c to the end of the stream; just the last finds no
    // follower left.
    Engine->PlayToEnd();
    ASSERT_TRUE(WaitFor([this] { return Started == 2; }));
    EXPECT_TRUE(Queue.empty());
    Engine->PlayToEnd();
    ASSERT_TRUE(WaitFor([this] { return Main->Notifications == 1; }))
        << "the last follower ends the run";
    EXPECT_EQ(Engine->Loaded, Hosts({"a.mp3"})) << "one load for the whole run";
}

TEST_F(FakeEngineWindowTest, AFileLetGoPlaysOnWithTheQueuesFollowersOfNow) {
    Open("a.mp3", {Text("b.mp3")});
    // Claims b.mp3 ahead of time, after which the engine refuses a list that does not begin with
    // it. Releasing gives it back, which is what lets c.mp3 and d.mp3 replace it.
    Engine->TakeFollowers(1);
    Window->ReleaseMedia();
    ASSERT_TRUE(Engine->Released());
    EXPECT_EQ(Engine->PlayState(), TMediaEngine::psPaused);
    // The queue is the one list: the window asks it again, none kept of its own.
    Queue = {Text("c.mp3"), Text("d.mp3")};
    Window->PlayMedia();
    EXPECT_FALSE(Engine->Released());
    EXPECT_EQ(Engine->PlayState(), TMediaEngine::psPlaying);
    EXPECT_EQ(Engine->FileName(), Host("a.mp3"));
    EXPECT_EQ(Engine->QueuedFileNames(), Hosts({"c.mp3", "d.mp3"}));
}

TEST_F(FakeEngineWindowTest, AnErrorAfterTheLoadedFileIsTheFollowersWhileTheFileIsThere) {
    struct TCase {
        const char* Name;
        bool LoadedFileThere;
        int Started;            // the queue moved on
        const char* LoadedFile; // what the engine has after the error
        bool Failed;
    };
    const TCase cases[] = {
        {"the loaded file is there: the follower failed, tried last", true, 1, "bad.mp3", true},
        // The disc went: the loaded file waits where it broke.
        {"the loaded file is gone: its place is kept", false, 0, "a.mp3", false},
    };
    for (const TCase& c : cases) {
        Restart();
        // Both cases share one folder, so the file made by the first must go before the second.
        // Its presence on disk is the one difference in what they set up.
        QFile::remove(Host("a.mp3"));
        if (c.LoadedFileThere) {
            QFile file(Host("a.mp3"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Set after Restart, which makes a new engine with its own list of broken files.
        Engine->Broken = {Host("bad.mp3")};
        Open("a.mp3", {Text("bad.mp3"), Text("c.mp3")});
        // The engine meets bad.mp3, keeps a.mp3 as its file, released and paused, and queues the
        // error. In the first case the queue then moves on once and bad.mp3 is loaded and fails;
        // in the second nothing moves.
        Engine->PlayToEnd();
        ASSERT_TRUE(WaitFor([this] { return Engine->Released() || Engine->LoadFailed(); }));
        // PlayToEnd sets Released at once, so the wait above can end before the error is
        // delivered. This one lets the window handle it, and would let a second move show.
        QTest::qWait(20);
        EXPECT_EQ(Started, c.Started) << c.Name;
        EXPECT_EQ(Engine->FileName(), Host(c.LoadedFile)) << c.Name;
        EXPECT_EQ(Engine->LoadFailed(), c.Failed) << c.Name;
        EXPECT_EQ(Main->Notifications, 0) << c.Name << ": no second road to the next track";
        // Two followers were queued: one is left after the move, both when the place is kept.
        EXPECT_EQ(Queue.size(), size_t(2 - c.Started)) << c.Name;
    }
}

} // namespace
