// A file played while another plays takes over at once: the playing file's
// data ends where it stands and the new file follows on the open output, with
// the open and ready news of a load, its own length and position, and its own
// follower after it.
#include "playback/MediaPlayer.h"
#include "tests/common/AudioFiles.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"

#include <QCoreApplication>
#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Seconds of sound the sink played of each stream it was given.
struct TPlayedStreams {
    std::vector<int> Order; // streams as they began
    std::vector<double> Seconds;
};
TPlayedStreams PlayedStreams() {
    TPlayedStreams result;
    for (const TPlayedBuffer& b : PlayedBuffers()) {
        if (result.Order.empty() || result.Order.back() != b.Stream) {
            result.Order.push_back(b.Stream);
            result.Seconds.push_back(0);
        }
        result.Seconds.back() += double(b.Duration) / GST_SECOND;
    }
    return result;
}

class TrackSwitchTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() {
        // Long enough that playbin is still reading it when the new file
        // comes: its follower is not taken yet.
        MakeBigMp3(File("playing.mp3"), 8.0);
        MakeMp3(File("short.mp3"), 2.0);
        MakeMp3(File("new.mp3"), 1.5);
        MakeMp3(File("after.mp3"), 1.0);
        MakeMp3(File("tiny.mp3"), 0.5);
        MakeMp3(File("blip.mp3"), 0.3);
    }

    void SetUp() override {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnReadyStateChange = [this](int32_t state) {
            if (state != 4)
                return;
            ++Readies;
            NameAtReady = Player->FileName();
            DurationAtReady = Player->Duration();
            PositionAtReady = Player->CurrentPosition();
        };
        Player->OnNextFileStarted = [this] {
            ++Started;
            NameAtStart = Player->FileName();
        };
        Player->OnEndOfStream = [this](int32_t) {
            ++Ends;
            NameAtEnd = Player->FileName();
        };
        Player->OnError = [this] { ++Errors; };
    }
    // Plays the file and waits until it has played the given seconds.
    void PlayUntil(const QString& path, const QStringList& next, double seconds) {
        Player->PlayFile(path, next);
        ASSERT_TRUE(
            WaitUntil([&] { return Readies > 0 && Player->CurrentPosition() > seconds; }, 5000));
        ASSERT_EQ(Player->PlayState(), TMediaPlayer::psPlaying);
        Readies = 0;
    }
    // The new file, asked for while the playing one plays, takes over on the
    // open output from its start and plays whole.
    void ExpectTakeOver(const QString& playing, const QString& next, double seconds);
    void WaitForTheEnd() {
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
        Spin(100);
        EXPECT_EQ(Errors, 0);
        EXPECT_EQ(Ends, 1);
    }

    TRecordingSinkGuard Sink;
    std::unique_ptr<TMediaPlayer> Player;
    int Readies = 0, Started = 0, Ends = 0, Errors = 0;
    QString NameAtReady, NameAtStart, NameAtEnd;
    double DurationAtReady = -1, PositionAtReady = -1;
};

void TrackSwitchTest::ExpectTakeOver(const QString& playing, const QString& next, double seconds) {
    PlayUntil(playing, {}, 0.5);
    const int closes = RecordingSinkCloses();
    ClearPlayedBuffers();
    Player->PlayFile(next);
    EXPECT_EQ(Player->FileName(), next);
    ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000));
    EXPECT_EQ(Readies, 1);
    EXPECT_EQ(NameAtReady, next);
    EXPECT_NEAR(DurationAtReady, seconds, 0.1) << "the new file's length, not the old one's";
    EXPECT_GE(PositionAtReady, 0.0);
    EXPECT_LT(PositionAtReady, 0.5) << "counted in the new file";
    EXPECT_EQ(Player->PlayState(), TMediaPlayer::psPlaying);
    // The output stayed open: the sound server's stream is not closed and
    // made anew for the new file.
    EXPECT_EQ(RecordingSinkCloses(), closes);
    WaitForTheEnd();
    EXPECT_EQ(NameAtEnd, next);
    EXPECT_EQ(Started, 0) << "no follower began";
    // Hardly anything more of the old file, then all of the new one.
    const TPlayedStreams played = PlayedStreams();
    ASSERT_FALSE(played.Order.empty());
    EXPECT_NEAR(played.Seconds.back(), seconds, 0.1);
    double before = 0;
    for (size_t i = 0; i + 1 < played.Seconds.size(); ++i)
        before += played.Seconds[i];
    EXPECT_LT(before, 0.3) << "the old file played on";
}

TEST_F(TrackSwitchTest, WhilePlayingTheNewFileTakesOverOnTheOpenOutputFromItsStart) {
    ExpectTakeOver(File("playing.mp3"), File("new.mp3"), 1.5);
}

// Another format, another decoder and another rate (FLAC's 44.1 kHz, Opus's
// 48 kHz) take over the same way.
TEST_F(TrackSwitchTest, AFileOfAnotherFormatTakesOverTheSameWay) {
    MakeTone(File("playing.flac"), TAudioFormat::Flac, 8.0, 440, 2);
    MakeTone(File("new.opus"), TAudioFormat::Opus, 1.5, 880, 2);
    ExpectTakeOver(File("playing.flac"), File("new.opus"), 1.5);
}

TEST_F(TrackSwitchTest, TheNewFilesFollowerComesAfterItNotTheOldOnesQueuedFollower) {
    PlayUntil(File("playing.mp3"), {File("short.mp3")}, 0.5);
    ASSERT_EQ(Player->NextFileName(), File("short.mp3")) << "the follower is still queued";
    ClearPlayedBuffers();
    Player->PlayFile(File("new.mp3"), {File("after.mp3")});
    ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000));
    EXPECT_EQ(NameAtReady, File("new.mp3"));
    EXPECT_NEAR(DurationAtReady, 1.5, 0.1);
    WaitForTheEnd();
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(NameAtStart, File("after.mp3"));
    EXPECT_EQ(NameAtEnd, File("after.mp3"));
    const TPlayedStreams played = PlayedStreams();
    ASSERT_GE(played.Seconds.size(), 2u);
    EXPECT_NEAR(played.Seconds.back(), 1.0, 0.1);
    EXPECT_NEAR(played.Seconds[played.Seconds.size() - 2], 1.5, 0.1);
}

// The new file plays from its start to its end, whatever the state it finds.
TEST_F(TrackSwitchTest, TheNewFilePlaysWholeAfterATakenFollowerAPauseOrAtAnotherRate) {
    struct TCase {
        const char* Name;
        const char* Playing;
        const char* Follower;
        bool Pause;
        double Rate;
    };
    const TCase cases[] = {
        // A short file is read at once: its follower is taken already.
        {"follower taken", "short.mp3", "after.mp3", false, 1.0},
        // Read to its end with nothing to follow: playbin asked already.
        {"read to its end", "short.mp3", "", false, 1.0},
        // Paused, the player holds no file open.
        {"paused", "playing.mp3", "", true, 1.0},
        {"faster", "playing.mp3", "", false, 1.5},
    };
    for (const TCase& c : cases) {
        Readies = Started = Ends = Errors = 0;
        SetUp();
        Player->SetRate(c.Rate);
        PlayUntil(File(c.Playing), c.Follower[0] ? QStringList{File(c.Follower)} : QStringList(),
                  0.3);
        if (c.Pause) {
            Player->Pause();
            ASSERT_TRUE(Player->Released()) << c.Name;
        }
        ClearPlayedBuffers();
        Player->PlayFile(File("new.mp3"));
        ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000)) << c.Name;
        EXPECT_EQ(NameAtReady, File("new.mp3")) << c.Name;
        EXPECT_NEAR(DurationAtReady, 1.5, 0.1) << c.Name;
        EXPECT_LT(PositionAtReady, 0.5) << c.Name;
        ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 0.6; }, 3000)) << c.Name;
        EXPECT_EQ(Player->PlayState(), TMediaPlayer::psPlaying) << c.Name;
        WaitForTheEnd();
        EXPECT_EQ(Started, 0) << c.Name;
        EXPECT_EQ(NameAtEnd, File("new.mp3")) << c.Name;
        EXPECT_DOUBLE_EQ(Player->Rate(), c.Rate) << c.Name;
        // The new file's sound at the rate asked for: 1.5 s of the recording
        // in 1.5 s / rate of sound (a moment at the recording's own speed
        // before the rate takes hold).
        const TPlayedStreams played = PlayedStreams();
        ASSERT_FALSE(played.Seconds.empty()) << c.Name;
        EXPECT_NEAR(played.Seconds.back(), 1.5 / c.Rate, 0.12) << c.Name;
    }
}

// Next to the follower playbin has taken already (a short file is read at
// once, a long one in its last seconds): the playing file is cut where it
// stands and the follower sounds from its start on the open output, with the
// news of a load, its own length and position, and its own follower after it.
TEST_F(TrackSwitchTest, TheTakenFollowerAskedForSoundsAtOnceOnTheOpenOutput) {
    struct TCase {
        const char* Name;
        const char* Playing;
        double PlayedBefore; // seconds played before the follower is taken
    };
    const TCase cases[] = {
        {"short file", "short.mp3", 0.3},
        {"last seconds of a long file", "playing.mp3", 4.0},
    };
    for (const TCase& c : cases) {
        Readies = Started = Ends = Errors = 0;
        SetUp();
        PlayUntil(File(c.Playing), {File("after.mp3")}, c.PlayedBefore);
        ASSERT_TRUE(WaitUntil([this] { return Player->NextFileName().isEmpty(); }, 5000))
            << c.Name << ": the follower is taken";
        ASSERT_EQ(Player->QueuedFileNames(), QStringList{File("after.mp3")}) << c.Name;
        Spin(300);
        ASSERT_EQ(Player->FileName(), File(c.Playing)) << c.Name << ": it does not sound yet";
        const double cutAt = Player->CurrentPosition();
        const int closes = RecordingSinkCloses();
        ClearPlayedBuffers();
        Player->PlayFile(File("after.mp3"), {File("new.mp3")});
        EXPECT_EQ(Player->FileName(), File("after.mp3")) << c.Name;
        ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000)) << c.Name;
        EXPECT_EQ(Readies, 1) << c.Name;
        EXPECT_EQ(NameAtReady, File("after.mp3")) << c.Name;
        EXPECT_NEAR(DurationAtReady, 1.0, 0.1) << c.Name;
        EXPECT_GE(PositionAtReady, 0.0) << c.Name;
        EXPECT_LT(PositionAtReady, 0.4) << c.Name << ": counted in the follower";
        EXPECT_EQ(Player->PlayState(), TMediaPlayer::psPlaying) << c.Name;
        EXPECT_EQ(Player->QueuedFileNames(), QStringList{File("new.mp3")}) << c.Name;
        EXPECT_EQ(RecordingSinkCloses(), closes) << c.Name << ": the output was closed";
        WaitForTheEnd();
        EXPECT_EQ(Started, 1) << c.Name;
        EXPECT_EQ(NameAtStart, File("new.mp3")) << c.Name;
        EXPECT_EQ(NameAtEnd, File("new.mp3")) << c.Name;
        // Hardly anything more of the playing file, then the whole follower
        // from its start, then its own follower.
        const TPlayedStreams played = PlayedStreams();
        ASSERT_GE(played.Seconds.size(), 2u) << c.Name;
        EXPECT_NEAR(played.Seconds.back(), 1.5, 0.1) << c.Name;
        EXPECT_NEAR(played.Seconds[played.Seconds.size() - 2], 1.0, 0.1) << c.Name;
        double before = 0;
        for (size_t i = 0; i + 2 < played.Seconds.size(); ++i)
            before += played.Seconds[i];
        EXPECT_LT(before, 0.3) << c.Name << ": the playing file played on from " << cutAt;
    }
}

// Next to any other file than the one taken follower plays what was asked,
// and what it asks to follow, not what playbin had taken.
TEST_F(TrackSwitchTest, AFileOtherThanTheOneTakenFollowerPlaysAsAskedNotWhatWasTaken) {
    const QHash<QString, double> seconds{{File("tiny.mp3"), 0.5},
                                         {File("blip.mp3"), 0.3},
                                         {File("after.mp3"), 1.0},
                                         {File("new.mp3"), 1.5}};
    struct TCase {
        const char* Name;
        const char* Playing;
        QStringList Followers;
        int Taken;         // waited for: this many followers taken ahead of their sound
        int SettleMs;      // then for playbin to link the last one taken
        const char* Asked; // what Next asks for, or
        int AskedTaken;    // the taken follower of this place
    };
    const TCase cases[] = {
        {"another file", "after.mp3", {File("tiny.mp3")}, 1, 300, "new.mp3", -1},
        // Short files are taken several ahead; a cut would reach the last one.
        {"the first of two taken",
         "tiny.mp3",
         {File("blip.mp3"), File("tiny.mp3"), File("after.mp3")},
         2,
         0,
         "",
         0},
        {"the second of two taken",
         "tiny.mp3",
         {File("blip.mp3"), File("tiny.mp3"), File("after.mp3")},
         2,
         0,
         "",
         1},
    };
    for (const TCase& c : cases) {
        Readies = Started = Ends = Errors = 0;
        SetUp();
        PlayUntil(File(c.Playing), c.Followers, 0.05);
        // Taken: queued, but before the first follower playbin has not taken.
        auto taken = [this] {
            const QStringList queued = Player->QueuedFileNames();
            const QString next = Player->NextFileName();
            return next.isEmpty() ? int(queued.size()) : int(queued.indexOf(next));
        };
        // playbin takes each short follower as the one before it reaches the
        // output; with the UI thread busy meanwhile, none of them is told
        // begun, so the taken ones stay queued however the threads run.
        ASSERT_TRUE(WaitOffTheEventLoop([&] { return taken() >= c.Taken; }, 5000)) << c.Name;
        Spin(c.SettleMs);
        ASSERT_GE(taken(), c.Taken) << c.Name;
        const QString asked =
            c.AskedTaken < 0 ? File(c.Asked) : Player->QueuedFileNames().value(c.AskedTaken);
        const double askedSeconds = seconds.value(asked);
        Started = 0; // a follower may have begun meanwhile
        ClearPlayedBuffers();
        Player->PlayFile(asked, {File("short.mp3")});
        ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000)) << c.Name;
        EXPECT_EQ(NameAtReady, asked) << c.Name;
        EXPECT_NEAR(DurationAtReady, askedSeconds, 0.1) << c.Name;
        EXPECT_EQ(Player->QueuedFileNames(), QStringList{File("short.mp3")}) << c.Name;
        WaitForTheEnd();
        EXPECT_EQ(Started, 1) << c.Name;
        EXPECT_EQ(NameAtStart, File("short.mp3")) << c.Name;
        const TPlayedStreams played = PlayedStreams();
        ASSERT_GE(played.Seconds.size(), 2u) << c.Name;
        EXPECT_NEAR(played.Seconds.back(), 2.0, 0.1) << c.Name;
        EXPECT_NEAR(played.Seconds[played.Seconds.size() - 2], askedSeconds, 0.1) << c.Name;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
