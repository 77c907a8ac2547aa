// The engine on the output it picks itself, a sound server's sink that holds
// seconds of sound ahead of what is heard: a private PulseAudio daemon's null
// sink, whose monitor is recorded. A follower is told begun when its sound is
// heard, not when it reaches the sink; a seek, a rate change, a pause, a stop
// or a release while the follower waits in the sink's buffer stays in the
// file heard; Pause and the volume are heard at once.
#include "bench/MonitorRecording.h"
#include "playback/MediaPlayer.h"
#include "tests/common/PrivatePulseServer.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace {

constexpr int kLowHz = 440, kHighHz = 880;
constexpr double kFirstSeconds = 6.0, kFollowerSeconds = 3.0;
// The sink holds 2 s: from about 4 s on the follower's first sound is in it.
constexpr double kFollowerAtOutput = 4.5;
// Twenty milliseconds of the monitor, stepped by ten.
constexpr long kWindow = TMonitorRecording::kRate / 50, kStep = TMonitorRecording::kRate / 100;
constexpr int kHighRun = 5;
// What is heard at once is heard within this (a busy machine may be slow);
// what waits behind the sink's buffer comes 2 s late.
constexpr GstClockTime kHeardWithin = 400 * GST_MSECOND;

int Loudest(const std::vector<int16_t>& s, long from, long count) {
    int loudest = 0;
    for (long i = std::max(0L, from); i < std::min(long(s.size()), from + count); ++i)
        loudest = std::max(loudest, std::abs(int(s[size_t(i)])));
    return loudest;
}

// A tone's pitch in the window, by its rises through zero; 0 for silence.
double Pitch(const std::vector<int16_t>& s, long from, long count) {
    if (from < 1 || from + count > long(s.size()) ||
        Loudest(s, from, count) < TMonitorRecording::kQuiet)
        return 0;
    int rises = 0;
    for (long i = from; i < from + count; ++i)
        rises += s[size_t(i - 1)] < 0 && s[size_t(i)] >= 0;
    return double(rises) * TMonitorRecording::kRate / double(count);
}

bool IsHigh(double hz) {
    return hz > (kLowHz + kHighHz) / 2.0;
}

class HeardOutputTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() {
        MakeToneMp3(File("low.mp3"), kFirstSeconds, kLowHz);
        MakeToneMp3(File("high.mp3"), kFollowerSeconds, kHighHz);
    }

    void SetUp() override {
        Server = std::make_unique<TPrivatePulseServer>(QStringList{QStringLiteral("tests")});
        Recording_ = Recording.Start();
        ASSERT_TRUE(Recording_);
        Player = std::make_unique<TMediaPlayer>();
        ASSERT_EQ(Player->AudioOutputDescription(), QStringLiteral("pulsesink"));
        Player->OnReadyStateChange = [this](int32_t state) { Readies += state == 4; };
        Player->OnOpenStateChange = [this](int32_t, int32_t) { ++OpenNews; };
        Player->OnNextFileStarted = [this] {
            ++Started;
            StartedName = Player->FileName();
            StartedAt = SystemClockNow();
        };
        Player->OnPositionChange = [this](double from, double to) { Moves.push_back({from, to}); };
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
        // What the listener is shown, every 20 ms.
        Watch.setInterval(20);
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            Shown.push_back({SystemClockNow(), Player->FileName(), Player->CurrentPosition()});
        });
    }
    void TearDown() override {
        Watch.stop();
        Player.reset();
        StopRecording();
    }
    // What was heard is read once the recording is done.
    void StopRecording() {
        if (Recording_)
            Recording.Stop();
        Recording_ = false;
    }

    void PlayLowThenHigh() {
        Player->SetFileName(File("low.mp3"), {File("high.mp3")});
        ASSERT_TRUE(WaitUntil([this] { return Readies > 0; }, 5000));
        OpenNews = 0;
        Watch.start();
        Player->Play();
    }
    // Plays until the follower's first sound waits in the sink's buffer.
    void PlayUntilTheFollowerWaits() {
        PlayLowThenHigh();
        ASSERT_TRUE(
            WaitUntil([this] { return Player->CurrentPosition() >= kFollowerAtOutput; }, 8000));
        ASSERT_EQ(Started, 0) << "the follower was told begun before it was heard";
        ASSERT_EQ(Player->FileName(), File("low.mp3"));
        ASSERT_TRUE(Player->NextFileName().isEmpty()) << "playbin has not taken the follower";
    }

    long Index(GstClockTime at) const { return Recording.IndexAt(at); }
    // The first moment from `from` on at which the high tone is heard, for
    // 60 ms on end (a tone's onset alone rises through zero often).
    long HighFrom(long from) const {
        const std::vector<int16_t>& s = Recording.Samples();
        int run = 0;
        for (long i = std::max(from, 1L); i + kWindow <= long(s.size()); i += kStep) {
            run = IsHigh(Pitch(s, i, kWindow)) ? run + 1 : 0;
            if (run == kHighRun)
                return i - (kHighRun - 1) * kStep;
        }
        return -1;
    }
    // Whether the low tone sounds throughout [from, to).
    ::testing::AssertionResult LowThroughout(long from, long to) const {
        const std::vector<int16_t>& s = Recording.Samples();
        for (long i = from; i + kWindow <= to; i += kStep) {
            const double hz = Pitch(s, i, kWindow);
            if (hz == 0 || IsHigh(hz))
                return ::testing::AssertionFailure()
                       << (hz == 0 ? "silence" : "the high tone") << " heard "
                       << Recording.MsBetween(from, i) << " ms in";
        }
        return ::testing::AssertionSuccess();
    }
    // The follower is told begun once, when its sound is heard; until then
    // the listener is shown the first file at its own place.
    void ExpectTheFollowerToldWhenHeard(GstClockTime from) {
        ASSERT_TRUE(WaitUntil([this] { return Started > 0 || Errors > 0; }, 12000));
        Spin(300);
        Watch.stop();
        StopRecording();
        EXPECT_EQ(Errors, 0);
        EXPECT_EQ(Started, 1) << "the track change is told once";
        EXPECT_EQ(OpenNews, 0) << "the file heard reopened quietly";
        EXPECT_EQ(StartedName, File("high.mp3"));
        const long heard = HighFrom(Index(from));
        ASSERT_GE(heard, 0) << "the follower was not heard by 300 ms after it was told";
        const double lateMs = Recording.MsBetween(heard, Index(StartedAt));
        EXPECT_GT(lateMs, -150) << "told before it was heard";
        EXPECT_LT(lateMs, 1000) << "told long after it was heard";
        double last = -1;
        for (const TShown& shown : Shown) {
            if (shown.At >= StartedAt)
                break;
            EXPECT_EQ(shown.Name, File("low.mp3"));
            EXPECT_LE(shown.Position, kFirstSeconds + 0.05);
            last = shown.Position;
        }
        EXPECT_GT(last, kFirstSeconds - 0.5) << "the first file was shown to its end";
    }

    struct TShown {
        GstClockTime At;
        QString Name;
        double Position;
    };
    struct TMove {
        double From, To;
    };
    std::unique_ptr<TPrivatePulseServer> Server;
    TMonitorRecording Recording;
    std::unique_ptr<TMediaPlayer> Player;
    QTimer Watch;
    std::vector<TShown> Shown;
    std::vector<TMove> Moves;
    bool Recording_ = false; // the monitor is being recorded
    int Readies = 0, OpenNews = 0, Started = 0, Ends = 0, Errors = 0;
    QString StartedName;
    GstClockTime StartedAt = 0;
};

TEST_F(HeardOutputTest, AFollowerIsToldBegunWhenItIsHeard) {
    const GstClockTime played = SystemClockNow();
    PlayLowThenHigh();
    ExpectTheFollowerToldWhenHeard(played);
    EXPECT_TRUE(Moves.empty());
}

// Each while the follower's first sound waits in the sink's buffer, playbin's
// stream being the follower's already.
struct TChange {
    const char* Name;
    double Rate; // the speed played at until the change
    std::function<void(TMediaPlayer&)> Make;
    double HeardAt; // the place the first file plays on from; -1 where it stood
    bool Told;      // as a move of the place
};
void PrintTo(const TChange& change, std::ostream* out) {
    *out << change.Name;
}
const TChange kChanges[] = {
    {"seek", 1.0, [](TMediaPlayer& p) { p.SetCurrentPosition(1.0); }, 1.0, true},
    {"pause, seek, play", 1.0,
     [](TMediaPlayer& p) {
         p.Pause();
         Spin(100);
         p.SetCurrentPosition(1.5);
         Spin(100);
         p.Play();
     },
     1.5, true},
    {"rate", 1.25, [](TMediaPlayer& p) { p.SetRate(1.0); }, -1, true},
    {"stop, play", 1.0,
     [](TMediaPlayer& p) {
         p.Stop();
         Spin(100);
         p.Play();
     },
     -1, false},
    {"release, play", 1.0,
     [](TMediaPlayer& p) {
         p.Release();
         Spin(100);
         p.Play();
     },
     -1, false},
};

class HeardChangeTest : public HeardOutputTest, public ::testing::WithParamInterface<TChange> {};

TEST_P(HeardChangeTest, StaysInTheFileHeardAndTheFollowerStillFollows) {
    const TChange& change = GetParam();
    Player->SetRate(change.Rate);
    PlayUntilTheFollowerWaits();
    const double before = Player->CurrentPosition();
    const GstClockTime asked = SystemClockNow();
    Moves.clear(); // the opening's seek for the speed
    change.Make(*Player);
    EXPECT_EQ(Player->FileName(), File("low.mp3"));
    const double at = change.HeardAt >= 0 ? change.HeardAt : before;
    if (change.Told) {
        ASSERT_TRUE(WaitUntil([this] { return !Moves.empty() || Started > 0; }, 3000));
        ASSERT_EQ(Moves.size(), 1u);
        EXPECT_NEAR(Moves[0].From, before, 0.3);
        EXPECT_NEAR(Moves[0].To, at, change.HeardAt >= 0 ? 0.0 : 0.3);
        EXPECT_NEAR(Player->CurrentPosition(), at, 0.3);
    } else {
        EXPECT_NEAR(Player->CurrentPosition(), at, 0.3);
        Spin(100);
        EXPECT_TRUE(Moves.empty());
    }
    EXPECT_EQ(Player->FileName(), File("low.mp3")) << "the change was made in the follower";
    // The first file sounds on from there to its end, then the follower.
    const GstClockTime settled = asked + 2 * kHeardWithin;
    ExpectTheFollowerToldWhenHeard(settled);
    EXPECT_TRUE(LowThroughout(Index(settled), Index(StartedAt) - 10 * kWindow));
    EXPECT_GT(Recording.MsBetween(Index(asked), Index(StartedAt)),
              1000 * (kFirstSeconds - at) - 400)
        << "the first file did not play on from the place asked for";
}

INSTANTIATE_TEST_SUITE_P(WhileTheFollowerWaits, HeardChangeTest, ::testing::ValuesIn(kChanges));

// The sink holds 2 s from the start of playing; the volume and mute are
// changed in the first file, Pause once the follower waits.
TEST_F(HeardOutputTest, TheVolumeAndPauseAreHeardAtOnce) {
    PlayLowThenHigh();
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() >= 1.0; }, 5000));
    const std::vector<int16_t>& s = Recording.Samples(); // read once recorded
    const auto loudestAfter = [&](GstClockTime at) {
        // From 400 ms on: a change held behind the sink's buffer would sound
        // only 2 s later.
        return Loudest(s, Index(at + kHeardWithin), TMonitorRecording::kRate / 4);
    };
    const GstClockTime quieter = SystemClockNow();
    Player->SetVolume(-4000); // a hundredth of the loudness
    Spin(700);
    const GstClockTime muted = SystemClockNow();
    Player->SetMute(true);
    Spin(700);
    Player->SetMute(false);
    Player->SetVolume(0);
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() >= kFollowerAtOutput; }, 5000));
    ASSERT_EQ(Started, 0);
    ASSERT_TRUE(Player->NextFileName().isEmpty()) << "playbin has not taken the follower";
    const double pausedAt = Player->CurrentPosition();
    const GstClockTime paused = SystemClockNow();
    Player->Pause();
    Spin(700);
    EXPECT_EQ(Player->FileName(), File("low.mp3"));
    EXPECT_NEAR(Player->CurrentPosition(), pausedAt, 0.1);
    const GstClockTime resumed = SystemClockNow();
    Player->Play();
    ExpectTheFollowerToldWhenHeard(resumed);

    const int full =
        Loudest(s, Index(quieter) - TMonitorRecording::kRate / 4, TMonitorRecording::kRate / 4);
    ASSERT_GT(full, 4000);
    EXPECT_LT(loudestAfter(quieter), full / 20) << "the volume came late";
    EXPECT_LT(loudestAfter(muted), TMonitorRecording::kQuiet) << "the mute came late";
    EXPECT_LT(loudestAfter(paused), TMonitorRecording::kQuiet) << "the pause came late";
    // Playing on from the pause: the first file where it paused, to its end.
    EXPECT_GT(Recording.MsBetween(Index(resumed), Index(StartedAt)),
              1000 * (kFirstSeconds - pausedAt) - 300);
}

TEST_F(HeardOutputTest, TheFollowerPlayedWhileItWaitsSoundsAtOnceToldOnce) {
    PlayUntilTheFollowerWaits();
    const GstClockTime asked = SystemClockNow();
    Player->PlayFile(File("high.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Readies > 1 || Errors > 0; }, 3000));
    Spin(500);
    Watch.stop();
    StopRecording();
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Started, 0) << "the file played is news of a load, not of a follower";
    EXPECT_EQ(Readies, 2);
    EXPECT_EQ(Player->FileName(), File("high.mp3"));
    const long heard = HighFrom(Index(asked));
    ASSERT_GE(heard, 0);
    EXPECT_LT(Recording.MsBetween(Index(asked), heard), 1000) << "it waited behind the buffer";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
