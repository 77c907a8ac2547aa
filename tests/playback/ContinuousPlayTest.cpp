// A file queued to follow the loaded one plays on from its end as one stream:
// the sink gets both files' sound without a pause, and the queued file becomes
// the loaded one when its sound begins.
#include "playback/MediaPlayer.h"
#include "tests/common/AudioFiles.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <vector>

// File names in the failure messages as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace {

// A run of files each shorter than what playbin reads ahead: each is read to
// its end before the one before it sounds.
struct TShortFile {
    const char* Name;
    double Seconds;
};
const TShortFile kShortFiles[] = {
    {"short1.mp3", 0.6}, {"short2.mp3", 0.3}, {"short3.mp3", 0.5}, {"short4.mp3", 0.4}};

// What the sink's buffers show of a play through files joined as one stream:
// the streams they came from, their seconds, and the largest hole or overlap
// in the running time between one buffer and the next. Every buffer is to
// come from one run of the pipeline.
struct TJoinedPlay {
    std::set<int> Streams;
    double Seconds = 0;
    GstClockTime WorstJoin = 0;
};
TJoinedPlay JoinedPlay(const std::vector<TPlayedBuffer>& played) {
    TJoinedPlay play;
    GstClockTime total = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const TPlayedBuffer& b = played[i];
        play.Streams.insert(b.Stream);
        total += b.Duration;
        EXPECT_EQ(b.BaseTime, played[0].BaseTime) << "the pipeline restarted at buffer " << i;
        if (i > 0) {
            const TPlayedBuffer& a = played[i - 1];
            const GstClockTime end = a.RunningStart + a.Duration;
            play.WorstJoin = std::max(
                play.WorstJoin, GstClockTime(std::llabs(gint64(b.RunningStart) - gint64(end))));
        }
    }
    play.Seconds = double(total) / GST_SECOND;
    return play;
}

class ContinuousPlayTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() {
        MakeMp3(File("first.mp3"), 1.0);
        MakeMp3(File("second.mp3"), 2.0);
        MakeMp3(File("other.mp3"), 1.0);
        for (const TShortFile& f : kShortFiles)
            MakeMp3(File(f.Name), f.Seconds);
    }

    void SetUp() override {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnReadyStateChange = [this](int32_t state) { Ready = state == 4; };
        Player->OnNextFileStarted = [this] {
            ++Started;
            StartedNames << Player->FileName();
            StartTimes.push_back(SystemClockNow());
            NameAtStart = Player->FileName();
            PositionAtStart = Player->CurrentPosition();
            TimeAtStart = SystemClockNow();
        };
        Player->OnEndOfStream = [this](int32_t) {
            ++Ends;
            DurationAtEnd = Player->Duration();
        };
        Player->OnError = [this] { ++Errors; };
    }
    void OpenAndWait(const QString& path, const QString& next = QString()) {
        OpenAndWait(path, next.isEmpty() ? QStringList() : QStringList{next});
    }
    void OpenAndWait(const QString& path, const QStringList& followers) {
        Ready = false;
        Player->SetFileName(path, followers);
        ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000));
    }

    TRecordingSinkGuard Sink;
    std::unique_ptr<TMediaPlayer> Player;
    bool Ready = false;
    int Started = 0, Ends = 0, Errors = 0;
    QString NameAtStart;
    QStringList StartedNames;
    std::vector<GstClockTime> StartTimes; // system clock, as the sink's
    double PositionAtStart = -1, DurationAtEnd = -1;
    GstClockTime TimeAtStart = 0; // system clock, as the sink's
};

TEST_F(ContinuousPlayTest, TheQueuedFileFollowsAsOneStreamAndBecomesTheLoadedFile) {
    // The files are short: playbin asks for the next one as it opens.
    OpenAndWait(File("first.mp3"), File("second.mp3"));
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    Spin(200);
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(NameAtStart, File("second.mp3"));
    EXPECT_EQ(Player->FileName(), File("second.mp3"));
    EXPECT_TRUE(Player->NextFileName().isEmpty());
    EXPECT_NEAR(DurationAtEnd, 2.0, 0.15);

    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_GT(played.size(), 10u);
    const TJoinedPlay play = JoinedPlay(played);
    GstClockTime worstLateness = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const TPlayedBuffer& b = played[i];
        // Where the second stream joins the first, the sink gets its buffer
        // in time to play it (a busy machine may delay any buffer a little).
        const GstClockTime due = b.BaseTime + b.RunningStart;
        if (i > 0 && b.Stream != played[i - 1].Stream && b.PlayedAt > due)
            worstLateness = std::max(worstLateness, b.PlayedAt - due);
    }
    // Two streams, each buffer starting where the one before ended, in one run
    // of the pipeline, the second stream in time: nothing was dropped and
    // nothing waited between them.
    EXPECT_EQ(play.Streams.size(), 2u);
    // The position told at the start counts in the new file: as much as the
    // sink has played of it by then (a busy machine may tell the start late),
    // not the first file's second on top.
    const auto second = std::find_if(played.begin(), played.end(), [&](const TPlayedBuffer& b) {
        return b.Stream != played[0].Stream;
    });
    ASSERT_NE(second, played.end());
    const GstClockTime secondDue = second->BaseTime + second->RunningStart;
    const double playedOfSecond =
        TimeAtStart > secondDue ? double(TimeAtStart - secondDue) / GST_SECOND : 0.0;
    EXPECT_GE(PositionAtStart, 0.0);
    EXPECT_LT(PositionAtStart, playedOfSecond + 0.2) << playedOfSecond << " s of it had played";
    EXPECT_LE(play.WorstJoin, GST_MSECOND) << "a hole in the running time";
    EXPECT_LE(worstLateness, 250 * GST_MSECOND) << "the second stream came late";
    EXPECT_NEAR(play.Seconds, 3.0, 0.15);
}

TEST_F(ContinuousPlayTest, ARunOfShortFollowersPlaysAsOneStreamAndEachIsReportedInTurn) {
    QStringList followers;
    for (size_t k = 1; k < std::size(kShortFiles); ++k)
        followers << File(kShortFiles[k].Name);
    OpenAndWait(File(kShortFiles[0].Name), followers);
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    Spin(200);
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Ends, 1) << "one end of stream, after the last file";
    EXPECT_EQ(StartedNames, followers) << "each follower took over in turn";
    EXPECT_EQ(Player->FileName(), followers.back());
    EXPECT_TRUE(Player->QueuedFileNames().isEmpty());

    // One run of the pipeline, each buffer where the one before ended, one
    // stream per file, each of its file's length.
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_GT(played.size(), 10u);
    const int firstStream = played.front().Stream;
    std::vector<double> seconds(std::size(kShortFiles), 0.0);
    // Per stream: its first buffer's due time and the system time its last
    // buffer was played.
    std::vector<GstClockTime> firstDue(seconds.size(), 0), lastPlayed(seconds.size(), 0);
    for (size_t i = 0; i < played.size(); ++i) {
        const TPlayedBuffer& b = played[i];
        const int k = b.Stream - firstStream;
        ASSERT_GE(k, 0);
        ASSERT_LT(size_t(k), seconds.size()) << "more streams than files";
        EXPECT_EQ(b.BaseTime, played[0].BaseTime) << "the pipeline restarted at buffer " << i;
        if (i > 0) {
            const TPlayedBuffer& a = played[i - 1];
            const gint64 hole = gint64(b.RunningStart) - gint64(a.RunningStart + a.Duration);
            EXPECT_LE(std::llabs(hole), gint64(GST_MSECOND)) << "a hole before buffer " << i;
            EXPECT_GE(b.Stream, a.Stream);
        }
        if (seconds[size_t(k)] == 0.0)
            firstDue[size_t(k)] = b.BaseTime + b.RunningStart;
        seconds[size_t(k)] += double(b.Duration) / GST_SECOND;
        lastPlayed[size_t(k)] = b.PlayedAt;
    }
    for (size_t k = 0; k < seconds.size(); ++k)
        EXPECT_NEAR(seconds[k], kShortFiles[k].Seconds, 0.1) << kShortFiles[k].Name;
    // Each follower was told after the file before it had played out, and
    // about when its own sound began (a busy machine may tell it late).
    ASSERT_EQ(StartTimes.size(), seconds.size() - 1);
    for (size_t k = 1; k < seconds.size(); ++k) {
        EXPECT_GE(StartTimes[k - 1], lastPlayed[k - 1]) << kShortFiles[k].Name << " told early";
        EXPECT_LT(StartTimes[k - 1], firstDue[k] + 250 * GST_MSECOND)
            << kShortFiles[k].Name << " told late";
    }
}

TEST_F(ContinuousPlayTest, AFollowerTakenAlreadyStaysAndWhatFollowsItCanStillChange) {
    OpenAndWait(File("first.mp3"), QStringList{File("second.mp3"), File("short4.mp3")});
    Player->Play();
    // playbin takes the second file near the first one's end, and the one
    // after it only near the second one's end, two seconds later.
    ASSERT_TRUE(WaitUntil([this] { return Player->NextFileName() == File("short4.mp3"); }, 3000));
    EXPECT_FALSE(Player->SetFollowers({File("short3.mp3")})) << "the second file is taken";
    EXPECT_FALSE(Player->SetFollowers({}));
    EXPECT_EQ(Player->QueuedFileNames(), QStringList({File("second.mp3"), File("short4.mp3")}));
    EXPECT_TRUE(Player->SetFollowers({File("second.mp3"), File("short3.mp3")}));
    EXPECT_EQ(Player->NextFileName(), File("short3.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(StartedNames, QStringList({File("second.mp3"), File("short3.mp3")}));
}

TEST_F(ContinuousPlayTest, APauseWithShortFollowersTakenKeepsThemAllInTurn) {
    QStringList followers;
    for (size_t k = 1; k < std::size(kShortFiles); ++k)
        followers << File(kShortFiles[k].Name);
    OpenAndWait(File("first.mp3"), followers);
    Player->Play();
    // Near the first file's end playbin reads the short ones one after
    // another, each as the one before it reaches the output. With the UI
    // thread busy none of them is told meanwhile: pause with two taken.
    auto taken = [&] {
        const QString next = Player->NextFileName();
        return int(next.isEmpty() ? followers.size() : followers.indexOf(next)) - Started;
    };
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 0.5; }, 5000));
    ASSERT_TRUE(WaitOffTheEventLoop([&] { return taken() >= 2; }, 5000));
    Player->Pause();
    // A follower that had reached the output was taken over at the pause, so
    // the place kept is in the file that sounded, not the first file again.
    const int startedAtPause = Started;
    ASSERT_LT(startedAtPause, 3);
    if (startedAtPause == 0)
        EXPECT_GT(Player->CurrentPosition(), 0.8);
    else
        EXPECT_EQ(Player->FileName(), followers[startedAtPause - 1]);
    // Let go while paused: every follower not yet begun is queued again, in
    // its order.
    EXPECT_TRUE(Player->Released());
    EXPECT_EQ(Player->QueuedFileNames(), followers.mid(startedAtPause));
    EXPECT_EQ(Player->NextFileName(), followers.value(startedAtPause));
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(StartedNames, followers);
    EXPECT_EQ(Player->FileName(), followers.back());
}

TEST_F(ContinuousPlayTest, ASeekAfterTheFollowerWasTakenStaysInTheLoadedFileAndStillPlaysOn) {
    // playbin takes the follower of a short file as soon as it has read it.
    OpenAndWait(File("second.mp3"), File("first.mp3"));
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 0.3; }, 3000));
    Player->SetCurrentPosition(1.2);
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 1.3; }, 3000));
    EXPECT_LT(Player->CurrentPosition(), 1.8);
    EXPECT_EQ(Player->FileName(), File("second.mp3"));
    EXPECT_EQ(Started, 0);
    ClearPlayedBuffers();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 6000));
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(NameAtStart, File("first.mp3"));
    // The rest of the loaded file and all of the follower.
    EXPECT_GT(PlayedSeconds(), 1.2);
    EXPECT_LT(PlayedSeconds(), 1.9);
}

TEST_F(ContinuousPlayTest, LoadingAnotherFileDropsTheQueuedOne) {
    Player->SetFileName(File("first.mp3"));
    Player->SetNextFileName(File("second.mp3"));
    EXPECT_EQ(Player->NextFileName(), File("second.mp3"));
    OpenAndWait(File("other.mp3"));
    EXPECT_TRUE(Player->NextFileName().isEmpty());
    ClearPlayedBuffers();
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 6000));
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Started, 0);
    EXPECT_EQ(Player->FileName(), File("other.mp3"));
    EXPECT_NEAR(PlayedSeconds(), 1.0, 0.1);
}

// One file follows another of another format (another decoder, another
// sample rate: FLAC's 44.1 kHz into Opus's 48 kHz) as one stream, as MP3s do.
TEST_F(ContinuousPlayTest, AFileOfAnotherFormatFollowsWithoutAGap) {
    struct TJoin {
        TAudioFormat From, To;
        const char* FromName;
        const char* ToName;
    };
    const TJoin joins[] = {{TAudioFormat::Flac, TAudioFormat::Opus, "a.flac", "b.opus"},
                           {TAudioFormat::Opus, TAudioFormat::Vorbis, "c.opus", "d.ogg"},
                           {TAudioFormat::Aac, TAudioFormat::Flac, "e.m4a", "f.flac"}};
    constexpr double kFirst = 1.5, kSecond = 1.0;
    constexpr int kLow = 440, kHigh = 880;
    for (const TJoin& join : joins) {
        SCOPED_TRACE(std::string(join.FromName) + " -> " + join.ToName);
        if (!CanEncode(join.From) || !CanEncode(join.To)) {
            std::printf("no encoder here for %s -> %s: left out\n", join.FromName, join.ToName);
            continue;
        }
        MakeTone(File(join.FromName), join.From, kFirst, kLow, 2);
        MakeTone(File(join.ToName), join.To, kSecond, kHigh, 2);
        Started = Ends = Errors = 0;
        OpenAndWait(File(join.FromName), File(join.ToName));
        ClearPlayedBuffers();
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 10000));
        EXPECT_EQ(Errors, 0);
        EXPECT_EQ(Ends, 1);
        EXPECT_EQ(Started, 1);
        EXPECT_EQ(Player->FileName(), File(join.ToName));

        const std::vector<TPlayedBuffer> played = PlayedBuffers();
        ASSERT_GT(played.size(), 10u);
        const TJoinedPlay play = JoinedPlay(played);
        std::set<int> pitched; // the streams whose tone was heard
        for (size_t i = 0; i < played.size(); ++i) {
            const TPlayedBuffer& b = played[i];
            // Each stream is its own file's tone, at its own rate.
            if (b.Frames > 0 && b.SampleRate > 0 && i > 0 && i + 1 < played.size() &&
                b.Stream == played[i - 1].Stream && b.Stream == played[i + 1].Stream) {
                const double hz = double(b.Rises) * b.SampleRate / b.Frames;
                const int expected = b.Stream == played[0].Stream ? kLow : kHigh;
                EXPECT_NEAR(hz, expected, expected * 0.1) << "buffer " << i;
                pitched.insert(b.Stream);
            }
        }
        EXPECT_EQ(play.Streams.size(), 2u);
        EXPECT_EQ(pitched, play.Streams);
        EXPECT_LE(play.WorstJoin, GST_MSECOND) << "a hole in the running time";
        EXPECT_NEAR(play.Seconds, kFirst + kSecond, 0.1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
