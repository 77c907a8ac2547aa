// The playback speed on real MP3s into a sink that keeps every buffer it
// plays: a recording of n seconds at rate r takes n / r seconds of played
// sound, also for the file after a track change, a queued follower and a
// seek, while positions and durations stay in the recording's own time.
#include "playback/MediaPlayer.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class PlaybackRateTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() {
        MakeMp3(File("three.mp3"), 3.0);
        MakeMp3(File("two.mp3"), 2.0);
    }

    void SetUp() override {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnReadyStateChange = [this](int32_t state) { Ready = state == 4; };
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
        Player->OnNextFileStarted = [this] { ++Started; };
    }

    TRecordingSinkGuard Sink;
    std::unique_ptr<TMediaPlayer> Player;
    bool Ready = false;
    int Ends = 0, Errors = 0, Started = 0;
};

TEST_F(PlaybackRateTest, TheRateHoldsForEveryFileAndPositionsStayInTheRecordingsTime) {
    struct TCase {
        const char* What;
        double Rate;
        const char* FileName;
        const char* Next; // queued to follow without a pause
        double Start;
        double Duration; // of the file, in the recording's time
        double Played;   // seconds of sound
    };
    // One player for all: the rate is set once and kept from file to file.
    const TCase cases[] = {
        {"a file opened at double speed", 2.0, "three.mp3", nullptr, 0, 3.0, 1.5},
        {"the next track, opened anew", 2.0, "two.mp3", nullptr, 0, 2.0, 1.0},
        {"started a second in", 2.0, "three.mp3", nullptr, 1.0, 3.0, 1.0},
        {"a queued follower", 1.5, "three.mp3", "two.mp3", 0, 3.0, 5.0 / 1.5},
        {"slower", 0.75, "two.mp3", nullptr, 0, 2.0, 2.0 / 0.75},
        {"the recording's own speed again", 1.0, "two.mp3", nullptr, 0, 2.0, 2.0},
    };
    for (const TCase& c : cases) {
        Player->SetRate(c.Rate);
        EXPECT_EQ(Player->Rate(), c.Rate) << c.What;
        Ready = false;
        Ends = Errors = Started = 0;
        Player->SetFileName(File(c.FileName), File(c.Next));
        Player->SetCurrentPosition(c.Start);
        ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000)) << c.What;
        EXPECT_NEAR(Player->Duration(), c.Duration, 0.15) << c.What;
        ClearPlayedBuffers();
        Player->Play();
        // Half way through the recording's time, about half the sound is played.
        ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() >= c.Duration / 2; }, 8000))
            << c.What;
        const double atHalf = Player->CurrentPosition();
        EXPECT_NEAR(PlayedSeconds(), (atHalf - c.Start) / c.Rate, 0.35)
            << c.What << " at " << atHalf;
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 15000)) << c.What;
        Spin(100);
        EXPECT_EQ(Errors, 0) << c.What;
        EXPECT_EQ(Started, c.Next ? 1 : 0) << c.What;
        EXPECT_NEAR(PlayedSeconds(), c.Played, 0.2) << c.What;
    }
}

// The tone keeps its pitch at every speed, also at the first speed a player
// is given, slower or faster than the recording's own: the sound is made
// longer or shorter, at the tone's own frequency.
TEST_F(PlaybackRateTest, TheToneKeepsItsPitchAtEverySpeed) {
    for (const double rate : {0.75, 1.5, 1.0}) {
        SCOPED_TRACE(rate);
        Player = std::make_unique<TMediaPlayer>();
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
        Ends = Errors = 0;
        Player->SetRate(rate);
        Player->SetFileName(File("two.mp3"));
        ClearPlayedBuffers();
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
        EXPECT_EQ(Errors, 0);
        double rises = 0, seconds = 0;
        for (const TPlayedBuffer& b : PlayedBuffers())
            if (b.SampleRate > 0) {
                rises += b.Rises;
                seconds += double(b.Frames) / b.SampleRate;
            }
        // The sink plays samples as it is given them: a slower speed that
        // stretched the time alone would give fewer samples, played slower
        // and lower.
        EXPECT_NEAR(seconds, 2.0 / rate, 0.2) << "seconds of samples";
        ASSERT_GT(seconds, 1.0);
        // The tempo filter's splices cost a rise here and there; another
        // pitch would be a quarter or a half off.
        EXPECT_NEAR(rises / seconds, 440, 45) << "Hz as played";
    }
}

// A speed asked for while a file plays (or is paused, or is still opening)
// at the recording's own speed holds for the rest of it and for the next
// file; the file goes on from where it was, with no news of a new opening.
TEST_F(PlaybackRateTest, ASpeedAskedForOnTheWayHoldsForTheRestAndTheNextFile) {
    struct TCase {
        const char* What;
        double ChangeAt; // position of the change; negative: while opening
        bool Paused;     // the change comes during a pause
        double Rate;
    };
    const TCase cases[] = {
        {"while playing", 1.0, false, 2.0},
        {"during a pause", 1.0, true, 1.5},
        {"while the file opens", -1, false, 2.0},
    };
    for (const TCase& c : cases) {
        Player = std::make_unique<TMediaPlayer>();
        int readies = 0, opens = 0;
        Player->OnReadyStateChange = [&](int32_t state) { readies += state == 4; };
        Player->OnOpenStateChange = [&](int32_t, int32_t) { ++opens; };
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
        Ends = Errors = 0;
        ClearPlayedBuffers();
        Player->SetFileName(File("three.mp3"));
        double changedAt = 0;
        if (c.ChangeAt < 0) {
            Player->SetRate(c.Rate);
            Player->Play();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return readies > 0; }, 5000)) << c.What;
            Player->Play();
            ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() >= c.ChangeAt; }, 5000))
                << c.What;
            if (c.Paused) {
                Player->Pause();
                Spin(200);
            }
            changedAt = Player->CurrentPosition();
            const double playedBefore = PlayedSeconds();
            Player->SetRate(c.Rate);
            EXPECT_NEAR(Player->CurrentPosition(), changedAt, 0.1) << c.What;
            if (c.Paused)
                Player->Play();
            // The sound goes on from the place of the change, not the start.
            ASSERT_TRUE(WaitUntil([&] { return PlayedSeconds() > playedBefore + 0.3; }, 3000))
                << c.What;
            EXPECT_GE(Player->CurrentPosition(), changedAt) << c.What;
            ClearPlayedBuffers();
            changedAt = Player->CurrentPosition();
        }
        EXPECT_EQ(Player->Rate(), c.Rate) << c.What;
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000)) << c.What;
        EXPECT_EQ(Errors, 0) << c.What;
        EXPECT_EQ(readies, 1) << c.What;
        EXPECT_EQ(opens, 1) << c.What; // told open once
        EXPECT_NEAR(PlayedSeconds(), (3.0 - changedAt) / c.Rate, 0.25) << c.What;

        // The next track keeps the speed.
        Ends = 0;
        ClearPlayedBuffers();
        Player->SetFileName(File("two.mp3"));
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000)) << c.What;
        EXPECT_EQ(Errors, 0) << c.What;
        EXPECT_NEAR(PlayedSeconds(), 2.0 / c.Rate, 0.2) << c.What << ", the next track";
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
