// The output device on a real sound server of the test's own (a private
// PulseAudio daemon with null sinks): the outputs listed by their sink
// names, the chosen one played to, a change while playing that keeps the
// place, an output missing or going away falling back to the default,
// told once, and a change of the sound heard at once through a stream with a
// long buffer.
#include "bench/MonitorRecording.h"
#include "playback/DeviceMonitor.h"
#include "playback/MediaPlayer.h"
#include "playback/SoundEffects.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/PrivatePulseServer.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString kFirst = QStringLiteral("pulsesink:first");
const QString kSecond = QStringLiteral("pulsesink:second");

class OutputDeviceTest : public TMediaFolderTest {
  protected:
    static void SetUpTestSuite() { MakeMp3(File("long.mp3"), 8.0); }

    void SetUp() override {
        if (!TPrivatePulseServer::Available())
            GTEST_SKIP() << "pulseaudio and pactl are not installed";
        Server = std::make_unique<TPrivatePulseServer>(
            QStringList{QStringLiteral("first"), QStringLiteral("second")});
    }
    void TearDown() override {
        Player.reset();
        Server.reset();
    }
    void MakePlayer() {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnReadyStateChange = [this](int32_t state) { Ready = state == 4; };
        Player->OnError = [this] { ++Errors; };
        Player->OnOutputDeviceLost = [this](const QString& id) { Lost << id; };
    }
    // Plays the long file until it has sounded a second.
    void PlayASecond() {
        Player->SetFileName(File("long.mp3"));
        ASSERT_TRUE(WaitUntil([this] { return Ready; }, 5000));
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 1.0; }, 5000));
    }
    bool StreamOn(const QString& sink) const {
        return WaitUntil([&] { return Server->SinksOfStreams() == QStringList{sink}; }, 5000);
    }

    std::unique_ptr<TPrivatePulseServer> Server;
    std::unique_ptr<TMediaPlayer> Player;
    bool Ready = false;
    int Errors = 0;
    QStringList Lost;
};

TEST_F(OutputDeviceTest, TheOutputsAreListedByTheirSinkNamesAndFollowTheServer) {
    TDeviceMonitor monitor;
    int changes = 0;
    monitor.OnChanged = [&] { ++changes; };
    const auto ids = [&] {
        QStringList list;
        for (const TOutputDevice& d : monitor.Devices())
            list << d.Id;
        list.sort();
        return list;
    };
    monitor.Refresh();
    ASSERT_TRUE(WaitUntil([&] { return monitor.Known() && ids().size() == 2; }, 5000)) << changes;
    EXPECT_EQ(ids(), (QStringList{kFirst, kSecond}));
    EXPECT_EQ(monitor.Devices().front().Name, monitor.Devices().front().Id.mid(10))
        << "the name the server shows";

    Server->AddSink(QStringLiteral("third"));
    EXPECT_TRUE(WaitUntil([&] { return ids().contains(QStringLiteral("pulsesink:third")); }, 5000))
        << "a new output is told on the monitor's bus";
    Server->RemoveSink(QStringLiteral("second"));
    EXPECT_TRUE(WaitUntil([&] { return !ids().contains(kSecond); }, 5000));
}

TEST_F(OutputDeviceTest, TheChosenOutputIsPlayedToAndAChangeWhilePlayingKeepsThePlace) {
    MakePlayer();
    Player->SetOutputDevice(kSecond);
    EXPECT_EQ(Player->OutputDevice(), kSecond);
    ASSERT_NO_FATAL_FAILURE(PlayASecond());
    EXPECT_TRUE(StreamOn(QStringLiteral("second")))
        << Server->SinksOfStreams().join(u',').toStdString();

    const double before = Player->CurrentPosition();
    Player->SetOutputDevice(kFirst);
    EXPECT_EQ(Player->PlayState(), TMediaEngine::psPlaying);
    EXPECT_TRUE(StreamOn(QStringLiteral("first")))
        << Server->SinksOfStreams().join(u',').toStdString();
    // Plays on from where it was, not from the start.
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > before + 0.5; }, 5000));
    EXPECT_GE(Player->CurrentPosition(), before);

    // Back to the server's default while paused: the next play goes there.
    Player->Pause();
    Server->Control({QStringLiteral("set-default-sink"), QStringLiteral("second")});
    Player->SetOutputDevice(QString());
    const double paused = Player->CurrentPosition();
    Player->Play();
    EXPECT_TRUE(StreamOn(QStringLiteral("second")));
    EXPECT_NEAR(Player->CurrentPosition(), paused, 1.0);
    EXPECT_EQ(Errors, 0);
    EXPECT_TRUE(Lost.isEmpty());
}

TEST_F(OutputDeviceTest, AMissingOrVanishedOutputFallsBackToTheDefaultToldOnce) {
    MakePlayer();
    // Missing at the start (the listener's headset is not plugged in).
    Player->SetOutputDevice(QStringLiteral("pulsesink:headset"));
    EXPECT_EQ(Player->OutputDevice(), QString());
    EXPECT_TRUE(Lost.isEmpty()) << "told from the event loop, not inside the call";
    ASSERT_NO_FATAL_FAILURE(PlayASecond());
    EXPECT_EQ(Lost, QStringList{QStringLiteral("pulsesink:headset")});
    EXPECT_TRUE(StreamOn(QStringLiteral("first")));

    // Going away while it plays.
    Lost.clear();
    Player->SetOutputDevice(kSecond);
    EXPECT_TRUE(StreamOn(QStringLiteral("second")));
    const double before = Player->CurrentPosition();
    Server->RemoveSink(QStringLiteral("second"));
    ASSERT_TRUE(WaitUntil([&] { return !Lost.isEmpty(); }, 5000));
    EXPECT_EQ(Player->OutputDevice(), QString());
    EXPECT_TRUE(StreamOn(QStringLiteral("first")));
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > before + 0.5; }, 5000));
    // A pause lets the file go; playing on opens the default again, no error.
    Player->Pause();
    Player->Play();
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > before + 1.0; }, 5000));
    Spin(200);
    EXPECT_EQ(Lost, QStringList{kSecond}) << "told once";

    // Back again (plugged in): played to again where the file stands.
    const double unplugged = Player->CurrentPosition();
    Server->AddSink(QStringLiteral("second"));
    ASSERT_TRUE(WaitUntil([&] { return Player->OutputDevice() == kSecond; }, 5000));
    EXPECT_TRUE(StreamOn(QStringLiteral("second")));
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > unplugged + 0.3; }, 5000));
    EXPECT_EQ(Lost, QStringList{kSecond});
    EXPECT_EQ(Errors, 0);
}

// A sound server's stream with a long buffer of its own (2 s) plays what the
// sound chain gave it two seconds before: a change of the sound drops that
// buffer and is heard at once. What reaches the server is the null sink's
// monitor, recorded with the clock time of each of its buffers.
TEST_F(OutputDeviceTest, AChangeIsHeardAtOnceThroughALongStreamBuffer) {
    TEnvGuard longStream{"MP3PLAYER_AUDIO_SINK",
                         QByteArray("pulsesink buffer-time=2000000 latency-time=100000")};
    TEnvGuard monitor{"PULSE_ENV_MONITOR", QByteArray("first.monitor")};
    TMonitorRecording recording;
    ASSERT_TRUE(recording.Start());
    MakePlayer();
    TSoundEffects flat;
    flat.EqualizerOn = true;
    Player->SetSoundEffects(flat);
    ASSERT_NO_FATAL_FAILURE(PlayASecond());
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > 2.5; }, 5000))
        << "the stream's buffer full";
    // The 440 Hz tone down by about 48 dB: the preamp and the bands around
    // it at their lowest.
    TSoundEffects down = flat;
    down.PreampDb = down.BandsDb[3] = down.BandsDb[4] = kEqualizerMinDb;
    const GstClockTime asked = recording.Now();
    Player->SetSoundEffects(down);
    ASSERT_TRUE(WaitUntil([&] { return recording.Now() > asked + 600 * GST_MSECOND; }, 5000));
    Player->Stop();
    recording.Stop();
    EXPECT_EQ(Errors, 0);

    // The first 20 ms of quiet after the change.
    const std::vector<int16_t>& samples = recording.Samples();
    const long from = recording.IndexAt(asked);
    long run = 0, quiet = -1;
    for (long i = std::max(from, 0L); i < long(samples.size()) && quiet < 0; ++i) {
        run = std::abs(int(samples[i])) < TMonitorRecording::kQuiet ? run + 1 : 0;
        if (run == TMonitorRecording::kRate / 50)
            quiet = i - run + 1;
    }
    ASSERT_GE(from, 0);
    EXPECT_GT(quiet, 0) << "not heard within 600 ms";
    if (quiet > 0) {
        EXPECT_LT(recording.MsBetween(from, quiet), 100.0) << "heard that late";
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
