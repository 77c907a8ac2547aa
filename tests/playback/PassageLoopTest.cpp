// A passage on repeat over a real MP3 through the null sink: after B the
// position comes back to A, again and again, at the recording's speed and
// faster; the gauge shows both ends; a third press, or another track, ends
// the loop.
#include "base/PlayerSession.h"
#include "controls/Gauge.h"
#include "platform/HostPath.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/TestMainWindow.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PassageLoopTest : public TMediaFolderTest {
  protected:
    TSessionScope FreshSession;
    static void SetUpTestSuite() {
        MakeMp3(File("tone8.mp3"), 8.0);
        MakeMp3(File("tone2.mp3"), 2.0);
    }
    static std::string PathText(const char* name) { return FromHostPath(File(name)); }

    void SetUp() override {
        Main = std::make_unique<TTestMainWindow>();
        Media = std::make_unique<TVidOutForm>(Main->Controls());
        Main->show();
    }
    void TearDown() override {
        Media.reset();
        Main.reset();
    }
    TMediaEngine* Player() const { return Media->ActiveMovie1; }
    void OpenAndPlay(const char* name) {
        Media->OpenMedia(PathText(name), 0);
        ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 5000)) << name;
    }
    // Presses the passage key once the position has reached `at`.
    void PressAt(double at) {
        ASSERT_TRUE(WaitUntil([&] { return Player()->CurrentPosition() >= at; }, 10000)) << at;
        Media->MarkPassage();
    }

    // Watches the position for a while: how often it came back to the start
    // of the passage after reaching its end, and the furthest it got.
    struct TWatch {
        int Returns = 0;
        double Furthest = 0;
    };
    TWatch Watch(double a, double b, int returns) {
        TWatch watch;
        bool nearEnd = false;
        WaitUntil(
            [&] {
                const double p = Player()->CurrentPosition();
                watch.Furthest = std::max(watch.Furthest, p);
                if (p >= b - 0.25)
                    nearEnd = true;
                else if (nearEnd && p <= a + 0.25) {
                    nearEnd = false;
                    ++watch.Returns;
                }
                return watch.Returns >= returns;
            },
            30000);
        return watch;
    }

    std::unique_ptr<TTestMainWindow> Main;
    std::unique_ptr<TVidOutForm> Media;
};

TEST_F(PassageLoopTest, AfterBThePositionComesBackToAAgainAndAgainAtEachRate) {
    for (const double rate : {1.0, 1.5}) {
        Player()->SetRate(rate);
        OpenAndPlay("tone8.mp3");
        PressAt(1.0);
        PressAt(2.5);
        ASSERT_TRUE(Media->Passage().Looping()) << rate;
        const double a = *Media->Passage().A(), b = *Media->Passage().B();
        EXPECT_EQ(Main->Gauge1->MarkA(), int32_t(std::lround(a))) << rate;
        EXPECT_EQ(Main->Gauge1->MarkB(), int32_t(std::lround(b))) << rate;
        const TWatch watch = Watch(a, b, 3);
        EXPECT_EQ(watch.Returns, 3) << rate;
        // Exact enough for a sentence: never much past B.
        EXPECT_LT(watch.Furthest, b + 0.15) << rate;
        // The third press clears: playback runs on past B to the end.
        Media->MarkPassage();
        EXPECT_FALSE(Media->Passage().A());
        EXPECT_EQ(Main->Gauge1->MarkA(), -1);
        EXPECT_TRUE(WaitUntil([&] { return Player()->CurrentPosition() > b + 1.0; }, 10000))
            << rate;
    }
}

TEST_F(PassageLoopTest, AnotherTrackClearsThePassage) {
    OpenAndPlay("tone8.mp3");
    PressAt(0.5);
    PressAt(1.5);
    ASSERT_TRUE(Media->Passage().Looping());
    OpenAndPlay("tone2.mp3");
    EXPECT_FALSE(Media->Passage().A());
    EXPECT_EQ(Main->Gauge1->MarkA(), -1);
    EXPECT_EQ(Main->Gauge1->MarkB(), -1);
    // No loop carried over: the new track plays to its end.
    EXPECT_TRUE(WaitUntil([this] { return Main->Notifications > 0; }, 10000));
}

} // namespace
