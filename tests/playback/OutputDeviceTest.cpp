// The output device on a real sound server of the test's own (a private
// PulseAudio daemon with null sinks): the outputs listed by their sink
// names, the chosen one played to, a change while playing that keeps the
// place, and an output missing or going away falling back to the default,
// told once.
#include "playback/DeviceMonitor.h"
#include "playback/MediaPlayer.h"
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
