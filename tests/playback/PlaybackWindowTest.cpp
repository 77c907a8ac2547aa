// The media output window and the position and volume controls, on a stand-in
// main window with the real controls, playing real files through the null sink.
#include "base/Catalog.h"
#include "base/Chapters.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "platform/HostPath.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "playback/SegmentEnd.h"
#include "playback/VideoView.h"
#include "playback/VolumeMath.h"
#include "resources/Resources.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/EnvGuard.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"
#include "tests/playback/RecordingSink.h"
#include "tests/playback/TestMainWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

class PlaybackWindowTest : public TMediaFolderTest {
  protected:
    TSessionScope FreshSession; // made before the rest, gone after it
    // The two tie files are WAV because its uncompressed samples can give exactly half a second
    // and one and a half, which the rounding test needs. The random bytes carry an .mp3 name so
    // that the failure comes from the content and not from a missing file.
    static void SetUpTestSuite() {
        MakeMp3(File("tone2.mp3"), 2.0);
        MakeMp3(File("tone1.mp3"), 1.0);
        MakeMp3(File("tone6.mp3"), 6.0);
        MakeTone(File("tone6.flac"), TAudioFormat::Flac, 6.0);
        MakeWav(File("tie-low.wav"), 0.5);
        MakeWav(File("tie-high.wav"), 1.5);
        MakeVideo(File("picture.avi"), 160, 120, 1.0);
        WriteHostFile(File("random.mp3"), RandomBytes(32 * 1024, 3));
    }
    static std::string PathText(const char* name) { return FromHostPath(File(name)); }

    // The message handler goes in before the output window is built, since building it can already
    // lead to a message about the audio output. The transport controls come last because they take
    // both the main window's controls and a plain pointer to the output window. No track is
    // current until a test adds one.
    void SetUp() override {
        Session().SetCurrentTrack(-1);
        Messages.clear();
        SetMessageHandler([this](const QString& text) { Messages.push_back(text); });
        Main = std::make_unique<TTestMainWindow>();
        Engine = std::make_unique<TVidOutForm>(Main->Controls());
        Transport = std::make_unique<TTransportControls>(Main->Controls(), Engine.get());
        Transport->Bind();
        Main->Transport = Transport.get();
        Main->show();
    }
    // Takes things down in the reverse order. The main window first forgets the transport
    // controls, then these go before the output window they point to, and the main window goes
    // last. The message handler captures this fixture, so it is replaced before the fixture ends.
    void TearDown() override {
        Main->Transport = nullptr;
        Transport.reset();
        Engine.reset();
        Main.reset();
        SetMessageHandler({});
    }

    TMediaEngine* Player() const { return Engine->ActiveMovie1; }
    // Opens through the window and waits until the file plays.
    void OpenAndPlay(const char* name) {
        Engine->OpenMedia(PathText(name), 0);
        // Play states read 0 for stopped, 1 for paused and 2 for playing in these tests. A failed
        // ASSERT leaves this helper only; the calling test carries on and is marked as failed.
        ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 5000)) << name;
    }
    // Appends a record holding just the two positions and makes it the current track. It opens no
    // file: the test opens one separately, and the positions apply to whatever is playing. An end
    // position of 0 means there is no segment end.
    void AddTrack(double startPos, double endPos) {
        TTrackRecord record;
        record.StartPos = startPos;
        record.EndPos = endPos;
        Session().Tracks.push_back(record);
        Session().SetCurrentTrack(int32_t(Session().Tracks.size()) - 1);
    }

    std::unique_ptr<TTestMainWindow> Main;
    std::unique_ptr<TVidOutForm> Engine;
    std::unique_ptr<TTransportControls> Transport;
    std::vector<QString> Messages;
};

TEST_F(PlaybackWindowTest, StartsAsABlackFramelessWindowThatRefusesToClose) {
    EXPECT_TRUE(Engine->isVisible());
    EXPECT_EQ(Engine->size(), QSize(343, 279));
    const QRect screen = Engine->screen()->geometry();
    EXPECT_EQ(Engine->x(), (screen.width() - 343) / 2);
    EXPECT_EQ(Engine->y(), (screen.height() - 279) / 2);
    EXPECT_TRUE(Engine->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Engine->MovieView->isHidden());
    EXPECT_FALSE(Engine->Image1->isHidden());
    // Timer1 is the position tick and has nothing to show until a file is open. Timer2 runs from
    // the start.
    EXPECT_FALSE(Main->Timer1->isActive());
    EXPECT_TRUE(Main->Timer2->isActive());
    // The window turns the close request down, so close() returns false and the window stays
    // visible.
    EXPECT_FALSE(Engine->close());
    EXPECT_TRUE(Engine->isVisible());
    const QImage shot = Engine->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));
}

TEST_F(PlaybackWindowTest, OpeningShowsTheDurationStartsTheTickAndPlays) {
    // Muted beforehand so that the un-muting done by the volume sync at opening can be seen at
    // all.
    QTest::mouseClick(Main->VolNoBtn, Qt::LeftButton);
    ASSERT_TRUE(Player()->Mute());
    Engine->OpenMedia(PathText("tone2.mp3"), 0);
    EXPECT_FALSE(Engine->MovieView->isHidden());
    ASSERT_TRUE(WaitUntil([this] { return Main->Timer1->isActive(); }, 5000));
    const int64_t seconds = RoundHalfEven(Player()->Duration());
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(Main->Label4->text(), ClockText(seconds));
    EXPECT_EQ(Main->Gauge1->MaxValue(), seconds);
    EXPECT_EQ(Main->Gauge1->Progress(), 0);
    EXPECT_TRUE(Main->Gauge1->isEnabled());
    // A volume of 0 shows the slider at its top; the sync writes it back.
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), 4.0);
    // The player starts with volume 0, which the slider can show only as its top, 4.0. The top
    // stands for -1, so writing the slider back changes the player's volume from 0 to -1.
    EXPECT_EQ(Player()->Volume(), -1);
    EXPECT_FALSE(Player()->Mute()); // the volume sync un-mutes
    EXPECT_FALSE(Main->VolNoBtn->Down());
    // No picture: the window shrinks to nothing at the screen centre.
    const QRect screen = Engine->screen()->geometry();
    EXPECT_EQ(Engine->width(), 0);
    EXPECT_EQ(Engine->height(), 0);
    EXPECT_EQ(Engine->x(), screen.width() / 2);
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 3000));
    // The tick moves the read-outs in real time.
    ASSERT_TRUE(
        WaitUntil([this] { return Main->Label2->text() == QStringLiteral("00:00:01"); }, 2500));
    EXPECT_EQ(Main->Label1->text(), QStringLiteral("Playing"));
    EXPECT_EQ(Main->Gauge1->Progress(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PlaybackWindowTest, DurationLabelRoundsTiesToEven) {
    const std::pair<const char*, const char*> cases[] = {{"tie-low.wav", "00:00:00"},
                                                         {"tie-high.wav", "00:00:02"}};
    for (const auto& [name, text] : cases) {
        // A text that no duration can produce. The first file's result is 00:00:00, so waiting for
        // that text could succeed on a label that had not been touched.
        Main->Label4->setText(QStringLiteral("--"));
        Engine->OpenMedia(PathText(name), 0);
        ASSERT_TRUE(WaitUntil([&] { return Main->Label4->text() != QStringLiteral("--"); }, 5000));
        EXPECT_EQ(Main->Label4->text(), QString::fromUtf8(text)) << name;
    }
}

// Calls the handler directly with pairs of old and new state and no file loaded. Arriving at 6
// from 6 is no change, and moves that end in 5 or 0 are not an opening, so the tick, the gauge and
// the window size stay as they were. The step from 5 to 6 starts the tick and enables the gauge.
TEST_F(PlaybackWindowTest, OnlyTheChangeIntoTheOpenStateActs) {
    Engine->ActiveMovie1OpenStateChange(6, 6);
    Engine->ActiveMovie1OpenStateChange(0, 5);
    Engine->ActiveMovie1OpenStateChange(5, 0);
    EXPECT_FALSE(Main->Timer1->isActive());
    EXPECT_FALSE(Main->Gauge1->isEnabled());
    EXPECT_EQ(Engine->size(), QSize(343, 279));
    Engine->ActiveMovie1OpenStateChange(5, 6);
    EXPECT_TRUE(Main->Timer1->isActive());
    EXPECT_TRUE(Main->Gauge1->isEnabled());
}

TEST_F(PlaybackWindowTest, ANewFileStartsPlayingEvenWhenThePreviousWasPaused) {
    OpenAndPlay("tone2.mp3");
    // The pause belongs to the old file and must not carry over: opening another file has to bring
    // the state to 2 without a separate call to play.
    Engine->TogglePause();
    ASSERT_EQ(Player()->PlayState(), 1);
    Engine->OpenMedia(PathText("tone1.mp3"), 0);
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 5000));
    EXPECT_EQ(Player()->FileName(), File("tone1.mp3"));
    // Play while playing does nothing.
    const double before = Player()->CurrentPosition();
    // A restart from 0 would show here as a position smaller than the one just read.
    Engine->PlayMedia();
    EXPECT_GE(Player()->CurrentPosition(), before);
}

TEST_F(PlaybackWindowTest, ANewTrackSoundsSoonAfterItIsOpenedEvenWhileTheWindowsAreBusy) {
    // An output that keeps when it played what.
    std::unique_ptr<TVidOutForm> engine;
    {
        // The guard lives only while the window is being built: its player takes the recording
        // output then and keeps it afterwards. The fixture's own output window was built earlier
        // and is not affected.
        const TRecordingSinkGuard sink;
        engine = std::make_unique<TVidOutForm>(Main->Controls());
    }
    engine->OpenMedia(PathText("tone2.mp3"), 0);
    ASSERT_TRUE(WaitUntil([&] { return engine->ActiveMovie1->CurrentPosition() > 0.5; }, 5000));
    ClearPlayedBuffers();
    // Taken from the same clock as the buffers' play times, so the two can be subtracted.
    const GstClockTime asked = SystemClockNow();
    engine->OpenMedia(PathText("tone1.mp3"), 0);
    // The main window's reports of the new track (notes, pictures, the
    // catalog) keep the UI thread busy before it comes back to the loop.
    QThread::msleep(500);
    // The sleep runs no event loop. If starting the sound needed an event to be handled on this
    // thread, the first buffer could come no sooner than 500 ms after the request, well over the
    // bound of 200 ms.
    ASSERT_TRUE(WaitUntil([] { return !PlayedBuffers().empty(); }, 5000));
    const GstClockTime firstSound = PlayedBuffers().front().PlayedAt;
    // The goal is 50 ms; the bound leaves room for a loaded machine.
    EXPECT_LT(firstSound - asked, 200 * GST_MSECOND)
        << (firstSound - asked) / GST_MSECOND << " ms from the open to the first sound";
    EXPECT_EQ(engine->ActiveMovie1->FileName(), File("tone1.mp3"));
}

TEST_F(PlaybackWindowTest, ANewTrackOpenedAtAPlaceWhileAnotherPlaysSoundsFromThereOnly) {
    std::unique_ptr<TVidOutForm> engine;
    {
        const TRecordingSinkGuard sink;
        engine = std::make_unique<TVidOutForm>(Main->Controls());
    }
    engine->OpenMedia(PathText("tone6.mp3"), 0);
    ASSERT_TRUE(WaitUntil([&] { return engine->ActiveMovie1->CurrentPosition() > 0.5; }, 5000));
    ClearPlayedBuffers();
    engine->OpenMedia(PathText("tone2.mp3"), 1.2);
    ASSERT_TRUE(WaitUntil([&] { return engine->ActiveMovie1->CurrentPosition() > 1.5; }, 5000));
    EXPECT_EQ(engine->ActiveMovie1->FileName(), File("tone2.mp3"));
    EXPECT_EQ(engine->ActiveMovie1->PlayState(), TMediaEngine::psPlaying);
    // Nothing of the new file before its place reached the output: no blip
    // of its start before the seek.
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_FALSE(played.empty());
    // The last buffer belongs to the new file, so its stream number tells the two files apart.
    // Buffers of the old file may still arrive after the list was cleared and are skipped below.
    const int newStream = played.back().Stream;
    for (const TPlayedBuffer& b : played) {
        if (b.Stream != newStream)
            continue;
        // The place asked for is 1.2 s; the bound of 1.1 s leaves a tenth of a second for where
        // the seek lands in the MP3, while sound from the file's start would fail by a wide
        // margin.
        EXPECT_GE(b.StreamStart, 1100 * GST_MSECOND)
            << double(b.StreamStart) / GST_SECOND << " s of the new file sounded";
    }
}

TEST_F(PlaybackWindowTest, AfterAFileChangeThePositionIsNeverTheOldFiles) {
    OpenAndPlay("tone2.mp3");
    // Past 1.6 s the read-out rounds to two seconds. The next file lasts one second, so a 00:00:02
    // shown after the change could only be the old file's position.
    ASSERT_TRUE(WaitUntil([this] { return Player()->CurrentPosition() > 1.6; }, 3000));
    Engine->PollPosition();
    ASSERT_EQ(Main->Label2->text(), QStringLiteral("00:00:02"));
    Engine->OpenMedia(PathText("tone1.mp3"), 0);
    EXPECT_EQ(Main->Label2->text(), QStringLiteral("00:00:00")) << "shown at the change";
    // Calls the tick's work by hand, so the moment between the request and the finished opening is
    // checked without relying on the timer.
    Engine->PollPosition(); // while the new file opens
    EXPECT_EQ(Main->Label2->text(), QStringLiteral("00:00:00"));
    // The duration label tells that the new file is open. The position must still read zero then,
    // so no old position slipped in between.
    ASSERT_TRUE(WaitUntil([this] { return Main->Label4->text() == ClockText(1); }, 5000));
    EXPECT_EQ(Main->Label2->text(), QStringLiteral("00:00:00"));
}

TEST_F(PlaybackWindowTest, NoAudioOutputIsToldOnceByMessage) {
    std::unique_ptr<TVidOutForm> silent;
    {
        // Names an audio element that does not exist, for the time the window is being built. The
        // setting is put back at the end of the block, before any file is opened.
        const TEnvGuard sink("MP3PLAYER_AUDIO_SINK", QByteArray("no_such_sink_element"));
        silent = std::make_unique<TVidOutForm>(Main->Controls());
    }
    Spin(200);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QStringLiteral("No audio output could be opened. The player goes on "
                                          "without sound."));
    silent->OpenMedia(PathText("tone1.mp3"), 0);
    // The position must advance even without an output, since the read-outs and the end of the
    // track depend on it. The message count is checked again afterwards: opening a file must not
    // repeat the message.
    EXPECT_TRUE(WaitUntil([&] { return silent->ActiveMovie1->CurrentPosition() > 0.2; }, 4000));
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(PlaybackWindowTest, EndOfStreamReachesTheMainWindow) {
    OpenAndPlay("tone1.mp3");
    ASSERT_TRUE(WaitUntil([this] { return Main->Notifications > 0; }, 4000));
    // Leaves time for a second report of the same end to arrive; without the wait a duplicate
    // would go unnoticed.
    Spin(300);
    EXPECT_EQ(Main->Notifications, 1);
}

TEST_F(PlaybackWindowTest, OpeningTheLoadedFileAgainSeeksAndResumes) {
    // Opens the file again from inside the report of its end, as repeating a track does, so the
    // output window must accept a new request while it is still reporting. The handler stays in
    // place, and the second report shows that the replay reaches an end of its own.
    Main->OnNotify = [this] { Engine->OpenMedia(PathText("tone1.mp3"), 0); };
    OpenAndPlay("tone1.mp3");
    ASSERT_TRUE(WaitUntil([this] { return Main->Notifications == 1; }, 4000));
    // Repeat-current: the same file again from 0, without reloading it.
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 3000));
    EXPECT_LT(Player()->CurrentPosition(), 0.8);
    ASSERT_TRUE(WaitUntil([this] { return Main->Notifications == 2; }, 4000));
}

TEST_F(PlaybackWindowTest, StopWhilePlayingReturnsToTheStartAndArmsTheSegmentEnd) {
    // The start is set to 0.5 so that going back to the track's start differs from going back to
    // the start of the file. No segment end is set, yet Stop must still arm the flag.
    AddTrack(0.5, 0);
    OpenAndPlay("tone2.mp3");
    // Plays well past 0.5 s first, so that the position found after Stop can only come from a seek
    // back.
    Spin(900);
    QTest::mouseClick(Main->StopBtn, Qt::LeftButton);
    EXPECT_TRUE(Session().SegmentEndArmed);
    ASSERT_TRUE(
        WaitUntil([this] { return Main->Label1->text() == QStringLiteral("Stopped"); }, 2000));
    EXPECT_NEAR(Player()->CurrentPosition(), 0.5, 0.06);
    // Waits and reads again, because a player that was still running would have moved on by 0.3 s.
    Spin(300);
    EXPECT_NEAR(Player()->CurrentPosition(), 0.5, 0.06);
    // Stop while stopped does nothing, nor does the pause toggle.
    Session().SegmentEndArmed = false;
    // The flag was cleared by hand just before, so if this second Stop did its work it would show
    // up as the flag being set again.
    Engine->StopMedia();
    EXPECT_FALSE(Session().SegmentEndArmed);
    Engine->TogglePause();
    EXPECT_EQ(Player()->PlayState(), 0);
}

// A paused player ignores Stop altogether: it neither seeks nor arms the segment end, and the
// pause stays in force so that the pause button can still resume from the same place.
TEST_F(PlaybackWindowTest, StopWhilePausedDoesNothing) {
    AddTrack(0, 0);
    OpenAndPlay("tone2.mp3");
    Spin(600);
    QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
    EXPECT_EQ(Player()->PlayState(), 1);
    // Lets the pause settle before the position is read, as the later comparison allows just 0.02
    // s.
    Spin(100);
    const double paused = Player()->CurrentPosition();
    QTest::mouseClick(Main->StopBtn, Qt::LeftButton);
    EXPECT_EQ(Player()->PlayState(), 1);
    EXPECT_FALSE(Session().SegmentEndArmed);
    Spin(200);
    EXPECT_NEAR(Player()->CurrentPosition(), paused, 0.02);
    // Pause again resumes.
    QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 2000));
}

TEST_F(PlaybackWindowTest, ArmedSegmentEndsAtItsEndPositionDisarmedPlaysToTheEnd) {
    AddTrack(0, 1);
    OpenAndPlay("tone2.mp3");
    // Stop is used for its side effect: it arms the end of the current track and returns to its
    // start. Merely opening the file does not do this in the test.
    QTest::mouseClick(Main->StopBtn, Qt::LeftButton); // arms
    ASSERT_TRUE(Session().SegmentEndArmed);
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 0; }, 2000));
    QTest::mouseClick(Main->PlayBtn, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return Main->Notifications > 0; }, 3000));
    const double at = Player()->CurrentPosition();
    // With an end of 1 the report comes just past 0.5 s, the first place that rounds to 1.
    EXPECT_GE(RoundHalfEven(at), 1);
    EXPECT_LT(at, 1.8); // well before the end of the file
    // Reaching a segment's end is only reported. The player keeps playing, and what happens next
    // is left to whoever receives the report.
    EXPECT_EQ(Player()->PlayState(), 2);

    // A press on the gauge disarms: the same track plays to its end.
    Main->Notifications = 0;
    // Pressing at x 0 means position 0, so the whole two seconds are played again. The tick is
    // stopped while the button is held, so it cannot move the gauge under the mouse, and the
    // release starts it again.
    QTest::mousePress(Main->Gauge1, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_FALSE(Session().SegmentEndArmed);
    EXPECT_FALSE(Main->Timer1->isActive());
    QTest::mouseRelease(Main->Gauge1, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_TRUE(Main->Timer1->isActive());
    ASSERT_TRUE(WaitUntil([this] { return Main->Notifications > 0; }, 4000));
    EXPECT_EQ(Player()->PlayState(), 0); // it was the end of the file
}

TEST_F(PlaybackWindowTest, AtEveryRateAnArmedSegmentEndsWhereItsNearestSecondReachesTheEnd) {
    // The end is reported where the position, to the nearest second, first
    // reaches the end position: at the tie of an even end, just past that of
    // an odd one. The tick alone reports it up to half a second of playing
    // late, a second of the recording at 2x.
    struct TCase {
        double Rate;
        double EndPos;
        double RateOnTheWay = 0; // set shortly before the end, 0 for none
        bool PauseOnTheWay = false;
    };
    const TCase cases[] = {
        {0.75, 3}, {1.0, 4},      {1.25, 3},      {1.5, 4},          {1.75, 3},
        {2.0, 4},  {1.0, 4, 2.0}, {2.0, 3, 0.75}, {2.0, 4, 0, true},
    };
    // Fetched by its object name, since the timer is not reached through a member here. Renaming
    // that object would stop the test at the next line.
    QTimer* shot = Engine->findChild<QTimer*>(QStringLiteral("SegmentEndShot"));
    ASSERT_NE(shot, nullptr);
    double reportedAt = -1;
    // Keeps the first report of each case and ignores later ones; -1 stands for none so far. The
    // position is read inside the report, before playing can move it further.
    Main->OnNotify = [&] {
        if (reportedAt < 0)
            reportedAt = Player()->CurrentPosition();
    };
    OpenAndPlay("tone6.mp3");
    for (const TCase& c : cases) {
        const std::string name = std::to_string(c.Rate) + "x to " + std::to_string(c.EndPos);
        // The tie at which the nearest second first reaches a whole end position. For an end of 4
        // this is 3.5, and the stretch starts at 1.8, which leaves 1.7 s of recording before the
        // report is due.
        const double moment = c.EndPos - 0.5;
        AddTrack(c.EndPos - 2.2, c.EndPos);
        // Stop arms the end and goes back to the start of the stretch.
        QTest::mouseClick(Main->StopBtn, Qt::LeftButton);
        ASSERT_TRUE(Session().SegmentEndArmed) << name;
        ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 0; }, 2000)) << name;
        Player()->SetRate(c.Rate);
        reportedAt = -1;
        QTest::mouseClick(Main->PlayBtn, Qt::LeftButton);
        if (c.RateOnTheWay > 0 || c.PauseOnTheWay) {
            // Waits until 0.9 s of recording are left, so the change comes when the shot has
            // already been set for the old rate. A wait that was not worked out anew would then be
            // wrong: going from 1.0 to 2.0 it would fire about 0.45 s late and 0.9 s too far into
            // the recording.
            ASSERT_TRUE(
                WaitUntil([&] { return Player()->CurrentPosition() >= moment - 0.9; }, 4000))
                << name;
            ASSERT_LT(reportedAt, 0) << name;
        }
        if (c.RateOnTheWay > 0)
            Player()->SetRate(c.RateOnTheWay);
        if (c.PauseOnTheWay) {
            QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
            ASSERT_EQ(Player()->PlayState(), 1) << name;
            // Paused, nothing wakes for the end: it is not coming.
            EXPECT_FALSE(shot->isActive()) << name;
            // At 2x the 0.9 s that were left would have passed in 0.45 s, so a shot that had
            // survived the pause would have fired within this wait.
            Spin(800);
            EXPECT_FALSE(shot->isActive()) << name;
            EXPECT_LT(reportedAt, 0) << name;
            QTest::mouseClick(Main->PlayBtn, Qt::LeftButton);
        }
        ASSERT_TRUE(WaitUntil([&] { return reportedAt >= 0; }, 6000)) << name;
        // The two checks enclose the report: not before the nearest second reaches the end, and at
        // most 0.3 s of recording after the tie.
        EXPECT_GE(RoundHalfEven(reportedAt), c.EndPos) << name;
        EXPECT_LT(reportedAt, moment + 0.3) << name << ": reported at " << reportedAt;
    }
    // A press on the gauge disarms the end, and the shot with it.
    Player()->SetCurrentPosition(1.0);
    ASSERT_TRUE(WaitUntil([&] { return shot->isActive(); }, 2000));
    QTest::mousePress(Main->Gauge1, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_FALSE(shot->isActive());
    QTest::mouseRelease(Main->Gauge1, Qt::LeftButton, {}, QPoint(0, 1));
}

// The chapters of a CUE sheet over a FLAC file are records whose segments
// end as a disc's do: Stop goes back to the chapter's start and arms its end,
// reported where the position, to the nearest second, reaches it.
TEST_F(PlaybackWindowTest, AChapterOfAFlacFileEndsAtItsEndAsADiscsSegmentDoes) {
    WriteHostFile(File("tone6.cue"), "FILE \"tone6.flac\" WAVE\n"
                                     "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n"
                                     "  TRACK 03 AUDIO\n    INDEX 01 00:04:00\n");
    // The sheet gives only starts, as minutes, seconds and frames, so a chapter's end comes from
    // the start of the next: the second runs from 2 s to 4 s.
    Session().Tracks = ChapterRecords(ReadChapters(File("tone6.cue")), TTrackRecord{}, {});
    ASSERT_EQ(Session().Tracks.size(), 3u);
    double reportedAt = -1;
    Main->OnNotify = [&] {
        if (reportedAt < 0)
            reportedAt = Player()->CurrentPosition();
    };
    OpenAndPlay("tone6.flac");
    for (const double rate : {1.0, 1.5}) {
        // Selects the chapter without opening the file again. In the second round the player is
        // already past 3.5 s, so Stop has to seek back within the same file.
        Session().SetCurrentTrack(1); // 2 s to 4 s
        QTest::mouseClick(Main->StopBtn, Qt::LeftButton);
        ASSERT_TRUE(Session().SegmentEndArmed);
        ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 0; }, 2000));
        EXPECT_NEAR(Player()->CurrentPosition(), 2.0, 0.05) << "back at the chapter's start";
        Player()->SetRate(rate);
        reportedAt = -1;
        QTest::mouseClick(Main->PlayBtn, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return reportedAt >= 0; }, 5000)) << rate;
        EXPECT_GE(RoundHalfEven(reportedAt), 4) << rate;
        // The end of 4 is reached at the tie, 3.5, with 0.3 s allowed for the report at both
        // speeds.
        EXPECT_LT(reportedAt, 3.5 + 0.3) << rate << "x: reported at " << reportedAt;
    }
    Player()->SetRate(1.0);
}

TEST_F(PlaybackWindowTest, GaugeReleaseSeeksThereAndResumesPlaying) {
    OpenAndPlay("tone2.mp3");
    QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
    ASSERT_EQ(Player()->PlayState(), 1);
    QTest::mousePress(Main->Gauge1, Qt::LeftButton, {}, QPoint(20, 1));
    // Built by hand so that it carries the left button as held down; the gauge follows the mouse
    // only in that case. The gauge is 260 pixels wide for its range, so x 130 is the middle, which
    // is 1 s of this 2 s file.
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 1), Main->Gauge1->mapToGlobal(QPointF(130, 1)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Main->Gauge1, &move);
    EXPECT_EQ(Main->Label2->text(), QStringLiteral("00:00:01"));
    EXPECT_EQ(Main->Gauge1->Progress(), 1);
    EXPECT_EQ(Main->LastCursor, Qt::SplitHCursor);
    QTest::mouseRelease(Main->Gauge1, Qt::LeftButton, {}, QPoint(130, 1));
    // Releasing the gauge starts playing even though the player was paused before the press.
    ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 2000));
    EXPECT_NEAR(Player()->CurrentPosition(), 1.0, 0.15);
}

TEST_F(PlaybackWindowTest, PauseRightAfterAGaugeSeekPauses) {
    OpenAndPlay("tone2.mp3");
    Spin(200);
    QTest::mousePress(Main->Gauge1, Qt::LeftButton, {}, QPoint(130, 1));
    // The release seeks and asks for playing, and the pause follows before the event loop has had
    // time to run. The pause must win: the finished seek may not bring playing back, which the
    // state and position half a second later confirm.
    QTest::mouseRelease(Main->Gauge1, Qt::LeftButton, {}, QPoint(130, 1));
    Engine->ShowPlayState();
    EXPECT_EQ(Main->Label1->text(), QStringLiteral("Playing"));
    QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
    EXPECT_EQ(Player()->PlayState(), 1);
    Spin(500);
    EXPECT_EQ(Player()->PlayState(), 1);
    EXPECT_NEAR(Player()->CurrentPosition(), 1.0, 0.15);
    Engine->ShowPlayState();
    EXPECT_EQ(Main->Label1->text(), QStringLiteral("Paused"));
}

TEST_F(PlaybackWindowTest, GaugePositionsClampAndScale) {
    // Has no output window, so the handlers work on the gauge alone and no seek disturbs the
    // values.
    TTransportControls noEngine(Main->Controls(), nullptr);
    Main->Gauge1->SetMaxValue(600);
    // The position is x / 260 of the range, to a whole second: 1 * 600 / 260 = 2.3 gives 2. An x
    // outside the gauge, such as 300 or -5, is held to the nearer end.
    const std::pair<int, int> cases[] = {{300, 600}, {-5, 0}, {130, 300}, {260, 600}, {1, 2}};
    for (const auto& [x, seconds] : cases) {
        noEngine.Gauge1MouseUp(Qt::LeftButton, {}, x, 1);
        EXPECT_EQ(Main->Gauge1->Progress(), seconds) << x;
    }
    // Moving without the left button only sets the cursor.
    Main->Gauge1->SetProgress(5);
    noEngine.Gauge1MouseMove(Qt::NoButton, {}, 200, 1);
    EXPECT_EQ(Main->Gauge1->Progress(), 5);
    EXPECT_EQ(Main->LastCursor, Qt::SplitHCursor);
    // A range of 0 is what a gauge has without a known length; the result must be 0 for whatever x
    // is pressed.
    Main->Gauge1->SetMaxValue(0);
    noEngine.Gauge1MouseUp(Qt::LeftButton, {}, 200, 1);
    EXPECT_EQ(Main->Gauge1->Progress(), 0);
}

TEST_F(PlaybackWindowTest, SliderValuesReachTheAudioOutput) {
    const std::pair<double, int32_t> cases[] = {{0, -10000}, {0.5, -3162}, {1, -1000}, {1.5, -316},
                                                {2, -100},   {2.5, -31},   {3, -10},   {3.5, -3},
                                                {3.9, -1},   {4, -1}};
    for (const auto& [x, volume] : cases) {
        Main->VolSlider->SetSliderPosValue(x);
        EXPECT_EQ(Player()->Volume(), volume) << x;
        // Follows the value one step further than the stored volume, to the gain at the output
        // itself, where a setting that was only remembered would show up as a difference.
        EXPECT_NEAR(Player()->OutputGain(), LinearGainForAttenuation(volume), 1e-9) << x;
        EXPECT_DOUBLE_EQ(double(Transport->VolumeLevel()), x);
    }
    Main->VolSlider->SetSliderPosValue(0);
    // Compared exactly, because the bottom of the slider must be true silence and not merely a
    // very small gain.
    EXPECT_EQ(Player()->OutputGain(), 0.0); // -10000 is silence
}

// Before the first file opens the output plays at full volume: the slider shows
// that, without a change report (the meter stays at level 0 until then).
TEST_F(PlaybackWindowTest, TheSliderStartsAtFullVolumeWithoutReportingIt) {
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), 4.0);
    EXPECT_EQ(Main->VolSlider->x(), 415);
    EXPECT_EQ(double(Transport->VolumeLevel()), 0.0);
    EXPECT_EQ(Main->MeterRepaints, 0);
    // Still 0 and not -1: had placing the slider at its top counted as a change, the value would
    // have been written back to the player.
    EXPECT_EQ(Player()->Volume(), 0);

    QTest::mouseClick(Main->VolDownBtn, Qt::LeftButton); // one step below full
    EXPECT_NEAR(Main->VolSlider->SliderPosValue(), 3.9, 1e-9);
    EXPECT_EQ(Player()->Volume(), -1);
}

TEST_F(PlaybackWindowTest, MuteTogglesAndAnyVolumeChangeUnmutes) {
    QTest::mouseClick(Main->VolNoBtn, Qt::LeftButton);
    EXPECT_TRUE(Player()->Mute());
    EXPECT_TRUE(Player()->OutputMuted());
    EXPECT_TRUE(Main->VolNoBtn->Down());
    QTest::mouseClick(Main->VolNoBtn, Qt::LeftButton);
    EXPECT_FALSE(Player()->Mute());
    EXPECT_FALSE(Main->VolNoBtn->Down());

    using Unmute = std::function<void()>;
    // The slider comes first and leaves its value at 2, so the up button has room to move; at the
    // top a step up would change nothing. Every way starts from a fresh mute.
    const std::pair<const char*, Unmute> ways[] = {
        {"slider", [this] { Main->VolSlider->SetSliderPosValue(2); }},
        {"volume up", [this] { QTest::mouseClick(Main->VolUpBtn, Qt::LeftButton); }},
        {"volume down", [this] { QTest::mouseClick(Main->VolDownBtn, Qt::LeftButton); }},
        {"mute again", [this] { QTest::mouseClick(Main->VolNoBtn, Qt::LeftButton); }}};
    for (const auto& [name, unmute] : ways) {
        QTest::mouseClick(Main->VolNoBtn, Qt::LeftButton);
        ASSERT_TRUE(Player()->Mute()) << name;
        unmute();
        EXPECT_FALSE(Player()->Mute()) << name;
        // Mute() is what the player was asked for, OutputMuted() what reached the audio output.
        // Both are checked along with the button, so the three cannot drift apart.
        EXPECT_FALSE(Player()->OutputMuted()) << name;
        EXPECT_FALSE(Main->VolNoBtn->Down()) << name;
    }
}

TEST_F(PlaybackWindowTest, VolumeButtonsStepAndRepeatWhileHeld) {
    Main->VolSlider->SetSliderPosValue(3.95);
    QTest::mousePress(Main->VolUpBtn, Qt::LeftButton);
    // A step is 0.1 and would lead to 4.05; it is held at the top instead, and the repeats that
    // follow while the button is down must leave it there.
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), 4.0);
    EXPECT_EQ(Player()->Volume(), -1);
    EXPECT_TRUE(Main->Timer3->isActive());
    EXPECT_EQ(Main->Timer3->interval(), 100);
    Spin(250);
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), 4.0);
    QTest::mouseRelease(Main->VolUpBtn, Qt::LeftButton);
    EXPECT_FALSE(Main->Timer3->isActive());

    QTest::mousePress(Main->VolDownBtn, Qt::LeftButton);
    EXPECT_NEAR(Main->VolSlider->SliderPosValue(), 3.9, 1e-9);
    // The press itself makes the first step, to 3.9, and the timer adds one each 100 ms. The
    // bounds below accept one to five repeats, that is 3.8 down to 3.4, as the timing on a busy
    // machine varies.
    Spin(350); // about three repeats
    QTest::mouseRelease(Main->VolDownBtn, Qt::LeftButton);
    const double held = Main->VolSlider->SliderPosValue();
    EXPECT_LT(held, 3.85); // at least one repeat
    EXPECT_GT(held, 3.35);
    Spin(250);
    // A repeat timer left running after the release would have moved the slider twice more by now.
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), held);
    EXPECT_EQ(Player()->Volume(), AttenuationForSlider(held));
}

TEST_F(PlaybackWindowTest, VolumeMeterLightsSixTimesTheLevelOverTheSkin) {
    for (double level : {0.0, 2.0, 4.0}) {
        Main->VolSlider->SetSliderPosValue(level);
        // Grabs the painted window, so this checks what is drawn and not just the numbers
        // MeterLine returns.
        const QImage shot = Main->grab().toImage();
        int lit = 0;
        for (int i = 0; i < kMeterLines; ++i) {
            const TMeterLine line = MeterLine(level, i);
            const QColor colour(line.Red, line.Green, line.Blue);
            lit += line.Lit ? 1 : 0;
            EXPECT_EQ(shot.pixelColor(line.DotX, line.DotY), colour) << level << " dot " << i;
            EXPECT_EQ(shot.pixelColor(line.FromX, line.FromY), colour) << level << " from " << i;
            // The end of a line is not part of it: the last coloured pixel is at ToX - 1, and ToX
            // itself still shows the skin. The column at 219 stays free between the dot at 218 and
            // the line's start at 220.
            EXPECT_EQ(shot.pixelColor(line.ToX - 1, line.ToY), colour) << level << " end " << i;
            EXPECT_EQ(shot.pixelColor(line.ToX, line.ToY), kSkinColour) << level << " past " << i;
            EXPECT_EQ(shot.pixelColor(219, line.DotY), kSkinColour) << level << " gap " << i;
        }
        EXPECT_EQ(lit, level == 0 ? 1 : level == 2 ? 13 : 25);
    }
    // Lit lines brighten with height; the top line at level 4 is green 170.
    EXPECT_EQ(Main->grab().toImage().pixelColor(218, 14), QColor(0, 170, 70));
}

TEST_F(PlaybackWindowTest, WithoutTheOutputWindowVolumeHandlersOnlyMoveTheSliderAndMeter) {
    TTestMainWindow lone;
    // Passing no output window means that each handler must cope with a null pointer. The slider
    // and the meter level still follow, while mute, play and stop have nothing to act on, and the
    // mute button does not stay down.
    TTransportControls controls(lone.Controls(), nullptr);
    controls.Bind();
    lone.Transport = &controls;
    lone.VolSlider->SetSliderPosValue(2);
    EXPECT_DOUBLE_EQ(double(controls.VolumeLevel()), 2.0);
    EXPECT_EQ(lone.MeterRepaints, 1);
    controls.VolUpBtnMouseDown(Qt::LeftButton, {}, 0, 0);
    controls.VolUpBtnMouseUp(Qt::LeftButton, {}, 0, 0);
    EXPECT_NEAR(double(controls.VolumeLevel()), 2.1, 1e-9);
    controls.VolNoBtnClick();
    controls.PlayBtnClick();
    controls.StopBtnClick();
    EXPECT_FALSE(lone.VolNoBtn->Down());
    // The controls are declared after the window and so are destroyed before it. Clearing the
    // pointer keeps the window from reaching for them in between.
    lone.Transport = nullptr;
}

TEST_F(PlaybackWindowTest, AFileThatCannotBeOpenedChangesNothingAndTheNextPlays) {
    OpenAndPlay("tone2.mp3");
    const QString duration = Main->Label4->text();
    const int32_t range = Main->Gauge1->MaxValue();
    // A value other than the top, so that a volume sync, which belongs to a successful opening,
    // could be noticed.
    Main->VolSlider->SetSliderPosValue(1);
    Engine->OpenMedia(PathText("random.mp3"), 0);
    Spin(1000);
    EXPECT_EQ(Main->Label4->text(), duration);
    EXPECT_EQ(Main->Gauge1->MaxValue(), range);
    EXPECT_DOUBLE_EQ(Main->VolSlider->SliderPosValue(), 1.0);
    EXPECT_TRUE(Messages.empty());
    // The old track has stopped although its duration and range are still shown: asking for the
    // new file ended it, and the failure put nothing in its place.
    EXPECT_EQ(Main->Label1->text(), QStringLiteral("Stopped"));
    OpenAndPlay("tone1.mp3");
}

TEST_F(PlaybackWindowTest, AFileThatCannotBePlayedIsToldOnceInThePlayStateHint) {
    const QString other = File("broken.mp3");
    WriteHostFile(other, RandomBytes(16 * 1024, 9));
    // The file asked for, and whether its failure is told (again).
    const std::pair<QString, bool> steps[] = {
        {File("random.mp3"), true}, {File("random.mp3"), false}, {other, true}};
    for (const auto& [file, told] : steps) {
        // Cleared before each step, so a hint found afterwards must have been set by this step and
        // is not a leftover.
        Main->Label1->setToolTip(QString());
        Engine->OpenMedia(FromHostPath(file), 0);
        ASSERT_TRUE(WaitUntil([this] { return Player()->LoadFailed(); }, 5000));
        Spin(100);
        const QString hint = Main->Label1->toolTip();
        if (told)
            EXPECT_TRUE(hint.contains(QFileInfo(file).fileName())) << hint.toStdString();
        else
            EXPECT_TRUE(hint.isEmpty()) << "once: " << hint.toStdString();
    }
    EXPECT_TRUE(Messages.empty()) << "no box stops the play order";
}

TEST_F(PlaybackWindowTest, AFileThatFailedPlaysWhenOpenedOrPlayedAgainOnceReadable) {
    // The first way passes the same path again, the second passes none: PlayMedia has to go back
    // to the file whose loading failed, so its name must be kept after the failure.
    const std::pair<const char*, std::function<void(TVidOutForm&, const std::string&)>> retries[] =
        {{"open again", [](TVidOutForm& e, const std::string& path) { e.OpenMedia(path, 0); }},
         {"play", [](TVidOutForm& e, const std::string&) { e.PlayMedia(); }}};
    for (const auto& [how, retry] : retries) {
        const QString file = File("read-error.mp3");
        WriteHostFile(file, RandomBytes(32 * 1024, 5));
        const std::string path = FromHostPath(file);
        Engine->OpenMedia(path, 0);
        ASSERT_TRUE(WaitUntil([this] { return Player()->LoadFailed(); }, 5000)) << how;
        // Puts playable content under the same name. Opening a file that is already loaded only
        // seeks, so a failed load must not count as loaded, or the new content would not be read.
        WriteHostFile(file, ReadBytes(File("tone2.mp3")));
        // Emptied so that the duration expected below can only come from the new opening.
        Main->Label4->clear();
        retry(*Engine, path);
        ASSERT_TRUE(WaitUntil([this] { return Player()->PlayState() == 2; }, 5000)) << how;
        EXPECT_EQ(Main->Label4->text(), QStringLiteral("00:00:02")) << how;
        ASSERT_TRUE(WaitUntil([this] { return Player()->CurrentPosition() > 0.3; }, 3000)) << how;
        // Unloads the file, as the next round writes broken content under the same name and must
        // start from a real opening.
        Engine->CloseMedia();
    }
}

TEST_F(PlaybackWindowTest, AVideoFileShowsItsPictureAtNaturalSizeInTheCentre) {
    OpenAndPlay("picture.avi");
    const QRect screen = Engine->screen()->geometry();
    EXPECT_EQ(Engine->size(), QSize(160, 120));
    EXPECT_EQ(Engine->x(), (screen.width() - 160) / 2);
    EXPECT_EQ(Engine->y(), (screen.height() - 120) / 2);
    // The window can have its size before the first frame has been delivered, so the grab has to
    // wait for a picture.
    ASSERT_TRUE(WaitUntil([this] { return !Engine->MovieView->Picture().isNull(); }, 3000));
    const QImage shot = Engine->grab().toImage();
    // The test picture's left bar is white-ish, not the black background.
    EXPECT_GT(qGray(shot.pixel(5, 5)), 150);
}

TEST_F(PlaybackWindowTest, TheStartPictureAndAWindowOfNoSizeHoldNoPixels) {
    InitPlayerResources(); // the player's own start picture
    auto main = std::make_unique<TTestMainWindow>();
    TVidOutForm engine(main->Controls());
    // The backing store asked for below comes into being when the window is shown, so the test
    // waits for that and then forces a paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine));
    engine.repaint();
    ASSERT_NE(engine.backingStore(), nullptr);
    EXPECT_EQ(engine.backingStore()->size(), QSize(343, 279));
    const QSize startPicture = engine.Image1->pixmap().size();
    ASSERT_EQ(startPicture, QSize(343, 279));
    // A variant of the fixture's helper for the local output window. It returns the result, so
    // that the caller's ASSERT ends the test itself.
    const auto openAndPlay = [&engine](const char* name) {
        engine.OpenMedia(PathText(name), 0);
        return WaitUntil([&engine] { return engine.ActiveMovie1->PlayState() == 2; }, 5000);
    };
    // Under the control the start picture is never seen; a sound file
    // shrinks the window to nothing.
    ASSERT_TRUE(openAndPlay("tone1.mp3"));
    ASSERT_TRUE(engine.size().isEmpty());
    // Once a file is open, both the start picture's pixmap and the window's drawing buffer must be
    // given up. Hiding them alone would keep their pixels in memory while sound plays.
    EXPECT_TRUE(engine.Image1->pixmap().isNull());
    EXPECT_TRUE(engine.backingStore()->size().isEmpty());
    // A picture afterwards is drawn at its own size.
    ASSERT_TRUE(openAndPlay("picture.avi"));
    ASSERT_EQ(engine.size(), QSize(160, 120));
    engine.repaint();
    EXPECT_EQ(engine.backingStore()->size(), QSize(160, 120));
    // Unloaded, the window shows the start picture again.
    engine.CloseMedia();
    // The pixmap was released above, so closing has to load the start picture again and not merely
    // show its label.
    EXPECT_EQ(engine.Image1->pixmap().size(), startPicture);
}

TEST_F(PlaybackWindowTest, TheMainWindowGoingFirstLeavesTheOutputWindowSafe) {
    auto main = std::make_unique<TTestMainWindow>();
    int notified = 0;
    TMainWindowControls controls = main->Controls();
    // Replaces the report with a counter that does not belong to the main window, so a report sent
    // after that window has gone would be counted and not lost.
    controls.TrackEnded = [&notified] { ++notified; };
    TVidOutForm engine(controls);
    TTransportControls transport(controls, &engine);
    transport.Bind();
    engine.OpenMedia(PathText("tone1.mp3"), 0);
    ASSERT_TRUE(WaitUntil([&] { return engine.ActiveMovie1->PlayState() == 2; }, 5000));
    // Reverses the usual order on purpose: the output window and the controls still hold their
    // copy of the main window's controls after the widgets are deleted.
    main.reset();
    Spin(1400); // the end of the file arrives with the main window gone
    EXPECT_EQ(notified, 0);
    // The player itself went on and reached the end of the file, so the absent report is not due
    // to playing having broken off.
    EXPECT_EQ(engine.ActiveMovie1->PlayState(), 0);
    // The volume, gauge and tick handlers have no result to check here; they must simply return
    // without touching the deleted widgets.
    transport.VolSliderSliderPosChange(2);
    transport.Gauge1MouseUp(Qt::LeftButton, {}, 10, 1);
    engine.PollPosition();
}

TEST_F(PlaybackWindowTest, TheSessionHearsTheFileItsLengthThePlayStateSeeksAndTheVolume) {
    std::vector<double> seeks;
    QObject::connect(&Session(), &TPlayerSession::Seeked, &Session(),
                     [&seeks](double seconds) { seeks.push_back(seconds); });
    Engine->OpenMedia(PathText("tone6.mp3"), 0);
    EXPECT_EQ(Session().MediaFile, File("tone6.mp3")) << "at once, before it opens";
    ASSERT_TRUE(WaitUntil([] { return Session().PlayState == TPlayerSession::psPlaying; }, 5000));
    EXPECT_TRUE(Session().LengthKnown);
    EXPECT_NEAR(Session().Length, 6.0, 0.2);
    // Compared exactly, since the session is to hold the very value the player reports and not the
    // rounded seconds of the label.
    EXPECT_DOUBLE_EQ(Session().Length, Player()->Duration());

    // Each step and the play state the session holds right after it.
    struct TCase {
        const char* Name;
        std::function<void()> Step;
        int32_t State;
    };
    // The steps form a chain, each starting from the state the one before it left, so their order
    // matters: toggle pauses only because play came before it.
    const TCase cases[] = {
        {"pause", [this] { Engine->PauseIfPlaying(); }, TPlayerSession::psPaused},
        {"play", [this] { Engine->PlayMedia(); }, TPlayerSession::psPlaying},
        {"toggle", [this] { Engine->TogglePause(); }, TPlayerSession::psPaused},
        {"toggle back", [this] { Engine->TogglePause(); }, TPlayerSession::psPlaying},
    };
    for (const TCase& c : cases) {
        c.Step();
        // No event loop runs between the step and the check, so the session must have the new
        // state by the time the call returns.
        EXPECT_EQ(Session().PlayState, c.State) << c.Name;
    }

    Player()->SetCurrentPosition(3.0);
    // A seek, unlike the play state, may be reported later through the event loop, so the test
    // waits for it. The value reported is the place asked for.
    ASSERT_TRUE(WaitUntil([&seeks] { return !seeks.empty(); }, 3000));
    EXPECT_DOUBLE_EQ(seeks.back(), 3.0);
    EXPECT_NEAR(Session().Position(), Player()->CurrentPosition(), 0.05);

    Main->VolSlider->SetSliderPosValue(1.0);
    // The session's volume is the slider's share of its range, 1 / 4, and not the attenuation the
    // player holds, which would be -1000.
    EXPECT_DOUBLE_EQ(Session().Volume, 0.25) << "1 of the slider's 0 ... 4";

    Engine->CloseMedia();
    EXPECT_TRUE(Session().MediaFile.isEmpty());
    EXPECT_FALSE(Session().LengthKnown);
    EXPECT_EQ(Session().PlayState, TPlayerSession::psStopped);
}

TEST_F(PlaybackWindowTest, CloseMediaStopsAndUnloads) {
    OpenAndPlay("tone1.mp3");
    Engine->CloseMedia();
    EXPECT_TRUE(Player()->FileName().isEmpty());
    EXPECT_TRUE(Engine->MovieView->isHidden());
    EXPECT_EQ(Player()->PlayState(), 0);
    // Longer than the one-second file, so an end still under way from before the closing would
    // have arrived as a notification.
    Spin(1300);
    EXPECT_EQ(Main->Notifications, 0);
    // Transport requests on an empty control do nothing.
    Engine->PlayMedia();
    Engine->TogglePause();
    EXPECT_EQ(Player()->PlayState(), 0);
}

} // namespace

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on, so the watched labels still paint as usual and are
        // only counted.
        return false;
    }
};

TEST_F(PlaybackWindowTest, PausedTheTickDrawsNothingAndSleepsUntilPlayingGoesOn) {
    OpenAndPlay("tone2.mp3");
    Spin(300);
    QTest::mouseClick(Main->PauseBtn, Qt::LeftButton);
    ASSERT_EQ(Player()->PlayState(), 1);
    // Called once before counting starts, because the change from playing to paused has to be
    // drawn.
    Engine->PollPosition(); // shows the pause
    ASSERT_EQ(Main->Label1->text(), QStringLiteral("Paused"));
    TPaintCounter counter;
    Main->Label1->installEventFilter(&counter);
    Main->Label2->installEventFilter(&counter);
    const QString position = Main->Label2->text();
    // Ticks with the same read-outs draw the same pixels: nothing is drawn,
    // and the tick stops.
    Engine->PollPosition();
    Engine->PollPosition();
    // Paints asked for with an update are delivered by the event loop. Without this call the count
    // would be 0 even if the ticks had asked for one.
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0);
    EXPECT_FALSE(Main->Timer1->isActive());
    EXPECT_EQ(Main->Label2->text(), position);
    // Playing on starts the tick again, and the read-outs follow.
    QTest::mouseClick(Main->PlayBtn, Qt::LeftButton);
    // Checked right after the click: since the tick has stopped itself, playing on must start it,
    // or the read-outs would stay frozen.
    EXPECT_TRUE(Main->Timer1->isActive());
    ASSERT_TRUE(
        WaitUntil([this] { return Main->Label1->text() == QStringLiteral("Playing"); }, 2000));
    EXPECT_GT(counter.Paints, 0);
}
