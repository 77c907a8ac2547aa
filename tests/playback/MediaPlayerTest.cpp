// The media player control on real files through the real-time null sink.
#include "playback/MediaPlayer.h"
#include "playback/AudioOutput.h"
#include "playback/VolumeMath.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/OpenFiles.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <QDir>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Every test gets a fresh player whose notifications are only recorded here; the tests then
// compare the records. The files are shared by the whole suite, so a test that changes or removes
// a file works on one of its own.
class MediaPlayerTest : public TMediaFolderTest {
  protected:
    // Order matters: the cut files are made from the whole ones written before them.
    static void SetUpTestSuite() {
        MakeMp3(File("tone2.mp3"), 2.0);
        MakeMp3(File("tone1.mp3"), 1.0);
        MakeWav(File("tone.wav"), 1.0);
        MakeVideo(File("picture.avi"), 160, 120, 1.0);
        const qsizetype tagSize = MakeMp3WithBigTag(File("bigtag.mp3"), 1.0);
        const QByteArray tagged = ReadBytes(File("bigtag.mp3"));
        // Half of the tag's length ends inside the tag, so this file holds no audio at all.
        WriteHostFile(File("cut-in-tag.mp3"), tagged.left(tagSize / 2));
        WriteHostFile(File("random.mp3"), RandomBytes(64 * 1024, 1));
        WriteHostFile(File("empty.mp3"), QByteArray());
        const QByteArray tone = ReadBytes(File("tone2.mp3"));
        // The first half of a constant-bitrate file of 2 s leaves about 1 s of sound.
        WriteHostFile(File("cut-in-audio.mp3"), tone.left(tone.size() / 2));
    }

    void SetUp() override {
        Player = std::make_unique<TMediaPlayer>();
        Player->OnOpenStateChange = [this](int32_t oldState, int32_t newState) {
            OpenChanges.push_back({oldState, newState});
            OnUiThread = OnUiThread && QThread::currentThread() == qApp->thread();
            // Read inside the handler: the length has to be known by the time the open news is
            // told, not some time later.
            OpenDuration = Player->Duration();
        };
        Player->OnReadyStateChange = [this](int32_t state) {
            ReadyStates.push_back(state);
            OnUiThread = OnUiThread && QThread::currentThread() == qApp->thread();
        };
        Player->OnEndOfStream = [this](int32_t) { ++Ends; };
        Player->OnError = [this] { ++Errors; };
    }

    // Looks at the last ready state only, and loading does not clear the record. Call Reset()
    // before opening another file, or the previous file's 4 answers for the new one.
    bool Opened() const { return !ReadyStates.empty() && ReadyStates.back() == 4; }
    // A failed ASSERT leaves this helper only; the calling test runs on.
    void OpenAndWait(const QString& path) {
        Player->SetFileName(path);
        ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000)) << path.toStdString();
    }
    void PlayAndWait() {
        Player->Play();
        ASSERT_TRUE(WaitUntil([this] { return Player->PlayState() == 2; }, 3000));
    }
    // OpenDuration and OnUiThread are kept: the first is overwritten by the next open news, the
    // second speaks for the whole test.
    void Reset() {
        OpenChanges.clear();
        ReadyStates.clear();
        Ends = Errors = 0;
    }

    std::unique_ptr<TMediaPlayer> Player;
    std::vector<std::pair<int32_t, int32_t>> OpenChanges;
    std::vector<int32_t> ReadyStates;
    // Below any real length, so that news never told differs from a length of 0.
    double OpenDuration = -1;
    int Ends = 0;
    int Errors = 0;
    // Once false it stays false, so a single notification from another thread is enough to fail
    // the check. Without any news it is still true.
    bool OnUiThread = true;
};

TEST_F(MediaPlayerTest, OpeningRaisesOpenAndReadyWithTheDurationOnTheUiThread) {
    Player->SetFileName(File("tone2.mp3"));
    EXPECT_EQ(Player->FileName(), File("tone2.mp3"));
    EXPECT_EQ(Player->PlayState(), 3); // waiting while it opens
    EXPECT_TRUE(OpenChanges.empty());  // never raised from inside the call
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    ASSERT_EQ(OpenChanges.size(), 1u);
    EXPECT_EQ(OpenChanges[0].first, 5);
    EXPECT_EQ(OpenChanges[0].second, 6);
    EXPECT_EQ(ReadyStates, std::vector<int32_t>{4});
    // An MP3 is made of whole frames, about 26 ms each at 44.1 kHz, plus the encoder's padding, so
    // its length is never exactly the one asked for.
    EXPECT_NEAR(OpenDuration, 2.0, 0.15);
    EXPECT_EQ(Player->ImageSourceWidth(), 0);
    EXPECT_EQ(Player->ImageSourceHeight(), 0);
    EXPECT_EQ(Player->PlayState(), 0); // it does not start by itself
    EXPECT_TRUE(OnUiThread);
}

TEST_F(MediaPlayerTest, PositionAdvancesInRealTimeAndTheEndIsReportedOnce) {
    OpenAndWait(File("tone2.mp3"));
    PlayAndWait();
    QElapsedTimer clock;
    clock.start();
    // Playing had begun before the clock was started, so only the difference in position is
    // compared with the time gone by.
    const double start = Player->CurrentPosition();
    Spin(800);
    const double advanced = Player->CurrentPosition() - start;
    EXPECT_NEAR(advanced, clock.elapsed() / 1000.0, 0.25);
    ASSERT_TRUE(WaitUntil([this] { return Ends > 0; }, 4000));
    // Leaves time for a second end of stream to show up before they are counted.
    Spin(200);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(Player->PlayState(), 0);
    // Play after the end starts the file again from its beginning.
    PlayAndWait();
    // Well below the 2 s at which the file ended, so it did begin again.
    EXPECT_LT(Player->CurrentPosition(), 1.0);
}

TEST_F(MediaPlayerTest, StopAndPauseKeepThePositionAndReportTheirStates) {
    OpenAndWait(File("tone2.mp3"));
    PlayAndWait();
    Spin(500);
    Player->Pause();
    EXPECT_EQ(Player->PlayState(), 1);
    Spin(100);
    const double paused = Player->CurrentPosition();
    Spin(300);
    // The 100 ms before the first reading let the pause settle; from there the place must not
    // move.
    EXPECT_NEAR(Player->CurrentPosition(), paused, 0.02);
    EXPECT_GT(paused, 0.3);
    Player->Stop();
    EXPECT_EQ(Player->PlayState(), 0);
    EXPECT_NEAR(Player->CurrentPosition(), paused, 0.05);
    std::vector<std::pair<double, double>> moves;
    // Set only now, so that the record holds nothing but the seek made next. It refers to a local,
    // which the fixture's player must not use after this test.
    Player->OnPositionChange = [&](double from, double to) { moves.push_back({from, to}); };
    Player->SetCurrentPosition(1.25);
    // The place asked for is shown at once, before the pipeline has got there.
    EXPECT_DOUBLE_EQ(Player->CurrentPosition(), 1.25);
    EXPECT_TRUE(moves.empty()); // raised from the event loop, once the seek is done
    ASSERT_TRUE(WaitUntil([&] { return !moves.empty(); }, 2000));
    // The move is told from where the player rested, not from a place passed on the way.
    EXPECT_NEAR(moves[0].first, paused, 0.05);
    EXPECT_DOUBLE_EQ(moves[0].second, 1.25);
    ASSERT_TRUE(
        WaitUntil([this] { return std::fabs(Player->CurrentPosition() - 1.25) < 0.05; }, 2000));
    // Seeking must not set a stopped player going.
    EXPECT_EQ(Player->PlayState(), 0);
    PlayAndWait();
    Spin(200);
    EXPECT_GT(Player->CurrentPosition(), 1.3);
}

TEST_F(MediaPlayerTest, PausedOrStoppedItHoldsNoFileOpenAndPlaysOnFromWhereItWas) {
    // How the player comes to rest, and where playing goes on from.
    struct Case {
        const char* Name;
        const char* File;
        // Null lets the file play to its end instead.
        std::function<void(TMediaPlayer&)> Rest;
        double From; // -1: where it rested
    };
    const Case cases[] = {
        {"paused", "tone2.mp3", [](TMediaPlayer& p) { p.Pause(); }, -1},
        {"stopped", "tone2.mp3", [](TMediaPlayer& p) { p.Stop(); }, -1},
        {"stopped and moved", "tone2.mp3",
         [](TMediaPlayer& p) {
             p.Stop();
             p.SetCurrentPosition(1.2);
         },
         1.2},
        {"played to its end", "tone1.mp3", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = File(c.File);
        Reset();
        // The Reset() before this makes the wait look for this case's own ready news.
        OpenAndWait(file);
        // The length scan off the UI thread reads the file a moment too; the
        // file must be let go once it is done.
        EXPECT_TRUE(WaitUntil([&file] { return OpenFilesUnder(file).isEmpty(); }, 2000))
            << "open, not started";
        PlayAndWait();
        if (c.Rest) {
            Spin(500);
            c.Rest(*Player);
        } else {
            ASSERT_TRUE(WaitUntil([this] { return Ends > 0; }, 4000));
        }
        // No event is processed between coming to rest and the look at the open files below, so
        // the file must already be closed when Pause or Stop returns, or when the end is told.
        const double rest = Player->CurrentPosition();
        const int32_t state = Player->PlayState();
        EXPECT_TRUE(OpenFilesUnder(file).isEmpty())
            << OpenFilesUnder(file).join(u' ').toStdString();
        Spin(300);
        EXPECT_DOUBLE_EQ(Player->CurrentPosition(), rest) << "the position is kept";
        EXPECT_EQ(Player->PlayState(), state);
        // Only the case played to its end uses the 1-second file.
        EXPECT_NEAR(Player->Duration(), c.Rest ? 2.0 : 1.0, 0.15);
        // After the end, From tells where playing starts again, not where the position stands, so
        // that case is left out here.
        if (c.From >= 0 && c.Rest) {
            EXPECT_DOUBLE_EQ(rest, c.From);
        }

        // Playing on opens the file again without a word to the listener.
        const auto opens = OpenChanges.size();
        Player->Play();
        EXPECT_EQ(Player->PlayState(), 2) << "no waiting shown while it reopens";
        const double from = c.From >= 0 ? c.From : rest;
        // Checked before the event loop turns: the position must hold while the file is being
        // opened again.
        EXPECT_NEAR(Player->CurrentPosition(), from, 0.01);
        // Together with the next line this is a window: from 1.2 the position has to pass 1.4 and
        // still be below 2.0 when seen, so it neither stood still, fell back to the start nor
        // jumped ahead.
        ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > from + 0.2; }, 3000));
        EXPECT_LT(Player->CurrentPosition(), from + 0.8) << "it went on from " << from;
        EXPECT_EQ(OpenChanges.size(), opens) << "no open news for a reopening";
        EXPECT_EQ(Errors, 0);
        // Exactly one handle: nothing else keeps the file open beside the playing pipeline.
        EXPECT_EQ(OpenFilesUnder(file).size(), 1);
    }
}

// The exact-length scan reads the whole file off the UI thread; a file the
// engine lets go (a disc about to be ejected) is closed by the scan too, at
// once and for good.
TEST_F(MediaPlayerTest, AFileLetGoWhileItsLengthIsScannedIsNotHeldOpen) {
    const QString longFile = File("long.mp3");
    if (!QFileInfo::exists(longFile)) {
        // Long enough that its scan is still reading when the player lets go.
        MakeBigMp3(File("long-part.mp3"), 10.0);
        // Ten seconds at 320 kbit/s are about 400 KB; sixty copies make some 24 MB and ten minutes
        // of sound, for the cost of encoding ten seconds.
        WriteHostFile(longFile, ReadBytes(File("long-part.mp3")).repeated(60));
    }
    struct Case {
        const char* Name;
        std::function<void(TMediaPlayer&)> Start; // a scan of the long file begins
        // Null destroys the player itself.
        std::function<void(TMediaPlayer&)> LetGo;
    };
    const auto load = [longFile](TMediaPlayer& p) { p.SetFileName(longFile); };
    // Here the short file is the one loaded, and the long one is only queued behind it.
    const auto follow = [longFile](TMediaPlayer& p) {
        p.SetFileName(File("tone2.mp3"));
        p.SetFollowers({longFile});
    };
    const Case cases[] = {
        {"released", load, [](TMediaPlayer& p) { p.Release(); }},
        {"released follower", follow, [](TMediaPlayer& p) { p.Release(); }},
        {"another file", load, [](TMediaPlayer& p) { p.SetFileName(File("tone1.mp3")); }},
        {"unloaded", load, [](TMediaPlayer& p) { p.SetFileName(QString()); }},
        {"engine ended", load, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A player of its own for each case, since one of them ends it.
        auto player = std::make_unique<TMediaPlayer>();
        c.Start(*player);
        if (c.LetGo)
            c.LetGo(*player);
        else
            player.reset();
        // Not for a moment afterwards, whatever the scan's thread is doing.
        QStringList seen;
        // Looks every millisecond for half a second and stops at the first sighting. The event
        // loop is not run, so the file has to be closed without help from it.
        QElapsedTimer clock;
        clock.start();
        while (seen.isEmpty() && clock.elapsed() < 500) {
            seen = OpenFilesUnder(longFile);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(seen.isEmpty()) << seen.join(u' ').toStdString();
        // The released file still plays on, its scan made anew.
        if (player && player->Released()) {
            player->Play();
            EXPECT_TRUE(WaitUntil([&] { return player->CurrentPosition() > 0.2; }, 5000));
        }
    }
}

TEST_F(MediaPlayerTest, AFileHandleThatDiesWhilePlayingPausesThereAndPlaysOnByName) {
    // Long enough that much of it is still to be read.
    const QString file = File("pulled.mp3");
    // About 2.4 MB, of which 0.6 s of sound needs only some 24 KB, so reads are still to come
    // after the handle is broken.
    MakeBigMp3(file, 60.0);
    OpenAndWait(file);
    PlayAndWait();
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 0.6; }, 3000));
    // The drive goes away under the open file: the file keeps its size, but
    // every read of it fails from now on (a handle that cannot read).
    const int unreadable = open(QFile::encodeName(file).constData(), O_WRONLY);
    ASSERT_GE(unreadable, 0);
    int killed = 0;
    // Linux lists each open descriptor of the process here as a link to its file. Those leading to
    // the recording are replaced by dup2 under the same number, so the engine's handle stays valid
    // but refuses to read. The test's own descriptor is passed over.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (fd.toInt() != unreadable && QFile::symLinkTarget(fds.filePath(fd)) == file &&
            dup2(unreadable, fd.toInt()) >= 0)
            ++killed;
    // The duplicate keeps the write-only file open under the engine's number.
    close(unreadable);
    // With none replaced, the rest of the test would prove nothing.
    ASSERT_EQ(killed, 1);
    ASSERT_TRUE(WaitUntil([this] { return Errors + Ends > 0; }, 5000));
    EXPECT_EQ(Ends, 0);
    // Taken after the error was told, this is the place playing has to go on from.
    const double kept = Player->CurrentPosition();
    EXPECT_EQ(Player->PlayState(), 1) << "paused where it broke, not stopped at 0";
    EXPECT_GT(kept, 0.5);
    EXPECT_FALSE(Player->LoadFailed());
    EXPECT_EQ(Player->FileName(), file);

    // Put back: playing on opens the recording by its name and goes on.
    Player->Play();
    ASSERT_TRUE(WaitUntil([&] { return Player->CurrentPosition() > kept + 0.2; }, 3000));
    EXPECT_LT(Player->CurrentPosition(), kept + 0.8);
    EXPECT_EQ(Player->PlayState(), 2);
    // Still the one error from the broken handle: opening by name brought no second one.
    EXPECT_EQ(Errors, 1);
}

TEST_F(MediaPlayerTest, AFileLetGoWhileItOpensGivesItsOpenNewsWhenPlayed) {
    const QString file = File("tone2.mp3");
    // Load, seek and release follow each other without a turn of the event loop, so no open news
    // can have been delivered before the release.
    Player->SetFileName(file);
    Player->SetCurrentPosition(0.8);
    Player->Release(); // the disc is ejected right after the track was chosen
    // Nothing holds it once the length scan off the UI thread is done.
    EXPECT_TRUE(WaitUntil([&file] { return OpenFilesUnder(file).isEmpty(); }, 2000));
    // Time for late open news to arrive, if the release had failed to cancel it.
    Spin(500);
    EXPECT_TRUE(OpenChanges.empty()) << "it never opened";
    EXPECT_EQ(Player->PlayState(), 0) << "stopped, as a file not yet played";
    EXPECT_DOUBLE_EQ(Player->CurrentPosition(), 0.8);
    Player->Play();
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    ASSERT_EQ(OpenChanges.size(), 1u);
    // The open news given late carries the length just as on a normal opening.
    EXPECT_NEAR(OpenDuration, 2.0, 0.15);
    ASSERT_TRUE(WaitUntil(
        [this] { return Player->PlayState() == 2 && Player->CurrentPosition() > 1.0; }, 3000));
    EXPECT_LT(Player->CurrentPosition(), 1.6);
}

// Taking a follower ahead empties NextFileName but does not start it. A pause in between must
// close both files and still leave the first one playing to its end before the follower begins.
TEST_F(MediaPlayerTest, APauseAfterTheFollowerWasTakenKeepsItQueuedForTheRealEnd) {
    int started = 0;
    Player->OnNextFileStarted = [&] { ++started; };
    Player->SetFileName(File("tone2.mp3"), File("tone1.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    PlayAndWait();
    // A short file is read at once: playbin takes the follower early.
    ASSERT_TRUE(WaitUntil([this] { return Player->NextFileName().isEmpty(); }, 3000));
    Spin(300);
    Player->Pause();
    const double paused = Player->CurrentPosition();
    EXPECT_TRUE(OpenFilesUnder(File("tone1.mp3")).isEmpty());
    EXPECT_TRUE(OpenFilesUnder(File("tone2.mp3")).isEmpty());
    Player->Play();
    // Long enough for the reopened file to move on, short enough that the 2-second file has not
    // ended.
    Spin(400);
    EXPECT_EQ(started, 0) << "the follower has not begun";
    EXPECT_EQ(Player->FileName(), File("tone2.mp3"));
    EXPECT_GT(Player->CurrentPosition(), paused);
    ASSERT_TRUE(WaitUntil([&] { return started > 0; }, 4000));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Player->FileName(), File("tone1.mp3"));
    // The follower starts from its own beginning and does not carry on the first file's position.
    EXPECT_LT(Player->CurrentPosition(), 0.6);
    EXPECT_EQ(Ends, 0) << "the follower plays on without an end of stream";
}

TEST_F(MediaPlayerTest, APositionSetWhileOpeningIsWhereItStarts) {
    Player->SetFileName(File("tone2.mp3"));
    // The event loop has not turned since the load, so the file cannot have been told open yet;
    // the position is shown at once and must survive the opening.
    Player->SetCurrentPosition(1.5);
    EXPECT_DOUBLE_EQ(Player->CurrentPosition(), 1.5);
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    PlayAndWait();
    Spin(100);
    EXPECT_GT(Player->CurrentPosition(), 1.5);
    // Some 100 ms after 1.5: the upper bound rules out that the position was applied twice or that
    // the file ran to its end.
    EXPECT_LT(Player->CurrentPosition(), 1.9);
}

TEST_F(MediaPlayerTest,
       ASeekAskedWhileAnotherIsOnItsWayLandsAndIsToldAndThePositionNeverFallsBack) {
    // Where the position stands when the last seek is asked for.
    struct Case {
        const char* Name;
        std::function<void(TMediaPlayer&)> Before;
        double Target;
    };
    const QString file = File("tone2.mp3");
    const Case cases[] = {
        {"right after another seek", [](TMediaPlayer& p) { p.SetCurrentPosition(0.4); }, 1.0},
        {"while a paused file opens again to play on",
         [&file](TMediaPlayer& p) {
             p.Pause();
             p.Play(); // opened again and sought to the pause
             // Returns as soon as the file is held open again, which may be before the seek to the
             // pause has finished. That is the moment wanted for the next seek.
             WaitUntil([&file] { return OpenFilesUnder(file).size() == 1; }, 3000);
         },
         1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenAndWait(file);
        PlayAndWait();
        Spin(300);
        std::vector<std::pair<double, double>> moves;
        Player->OnPositionChange = [&](double from, double to) { moves.push_back({from, to}); };
        c.Before(*Player);
        Player->SetCurrentPosition(c.Target);
        // Each turn of the event loop the position is where the seek went
        // or past it, never the flushed pipeline's 0 nor an earlier seek's.
        double lowest = Player->CurrentPosition();
        ASSERT_TRUE(WaitUntil(
            [&] {
                // The condition runs on each turn of the wait, so it also serves as the sampler: a
                // fall back that lasts only a moment is caught if a turn sees it.
                lowest = std::min(lowest, Player->CurrentPosition());
                return Player->CurrentPosition() > c.Target + 0.3;
            },
            3000));
        EXPECT_GT(lowest, c.Target - 0.05);
        ASSERT_FALSE(moves.empty()) << "the seek is told";
        // The earlier seek may or may not be told, so only the last move is compared.
        EXPECT_DOUBLE_EQ(moves.back().second, c.Target);
        // The handler refers to this round's moves, which end with the loop body.
        Player->OnPositionChange = nullptr;
    }
}

// The attenuation is in hundredths of a decibel, so the gain is 10^(a/2000): -2000 gives 0.1 and
// -100 gives 0.891. From -10000 down the gain is exactly 0 rather than 0.00001, and values above 0
// count as full volume.
TEST_F(MediaPlayerTest, AttenuationReachesTheOutputAsDecibels) {
    struct Case {
        int32_t Attenuation;
        double Gain;
    };
    const Case cases[] = {{0, 1.0},      {-1, 0.9988494},    {-100, 0.8912509},
                          {-2000, 0.1},  {-3162, 0.0262422}, {-9999, 1.0011520e-5},
                          {-10000, 0.0}, {-20000, 0.0},      {5, 1.0}};
    for (const Case& c : cases) {
        Player->SetVolume(c.Attenuation);
        // Relative to the gain, as the values span five powers of ten; the small constant leaves
        // room for the cases that expect 0.
        EXPECT_NEAR(Player->OutputGain(), c.Gain, c.Gain * 1e-6 + 1e-12) << c.Attenuation;
    }
    Player->SetVolume(-316);
    EXPECT_EQ(Player->Volume(), -316);
    Player->SetMute(true);
    EXPECT_TRUE(Player->Mute());
    // Mute() is the setting, OutputMuted() what reached the output; both must follow.
    EXPECT_TRUE(Player->OutputMuted());
    Player->SetMute(false);
    EXPECT_FALSE(Player->OutputMuted());
}

TEST_F(MediaPlayerTest, FilesThatCannotBeOpenedRaiseNothingAndTheNextFilePlays) {
    for (const char* name : {"random.mp3", "empty.mp3", "cut-in-tag.mp3"}) {
        Reset();
        OpenAndWait(File("tone1.mp3")); // replaced while it plays
        PlayAndWait();
        // Drops the news of the file that played, so whatever is recorded from here on belongs to
        // the broken one.
        Reset();
        Player->SetFileName(File(name));
        EXPECT_TRUE(WaitUntil([this] { return Errors > 0; }, 5000)) << name;
        // Open or ready news coming after the error would be caught here.
        Spin(300);
        EXPECT_TRUE(OpenChanges.empty()) << name;
        EXPECT_TRUE(ReadyStates.empty()) << name;
        EXPECT_EQ(Player->PlayState(), 0) << name;
        EXPECT_EQ(Player->Duration(), 0) << name;
        // Play tries the file again; it is still broken and fails quietly.
        Player->Play();
        // Waits on LoadFailed and not on Errors, which already counts the first failure.
        EXPECT_TRUE(WaitUntil([this] { return Player->LoadFailed(); }, 5000)) << name;
        Spin(300);
        EXPECT_TRUE(OpenChanges.empty()) << name;
        EXPECT_EQ(Player->PlayState(), 0) << name;
    }
    // After three broken files the same player must still open and play a good one.
    Reset();
    OpenAndWait(File("tone1.mp3"));
    PlayAndWait();
}

// A damaged FLAC file plays what it can to an end of stream, or fails as a
// broken file does; it never holds the engine, and the next file plays.
TEST_F(MediaPlayerTest, ADamagedFlacPlaysWhatItCanOrFailsAndTheNextFilePlays) {
    MakeTone(File("whole.flac"), TAudioFormat::Flac, 3.0, 440, 2);
    const QByteArray whole = ReadBytes(File("whole.flac"));
    QByteArray holed = whole;
    // The middle third gives way to as many bytes of noise: of 90,000 bytes, 30,000 up to 59,999
    // change while the size stays. Start and end are intact, so the decoder meets the damage in
    // the midst of playing.
    holed.replace(whole.size() / 3, whole.size() / 3, RandomBytes(whole.size() / 3, 5));
    WriteHostFile(File("cut.flac"), whole.left(whole.size() / 2));
    WriteHostFile(File("holed.flac"), holed);
    WriteHostFile(File("header-only.flac"), whole.left(60));
    for (const char* name : {"cut.flac", "holed.flac", "header-only.flac"}) {
        Reset();
        Player->SetFileName(File(name));
        // Asked for right after the load and not through PlayAndWait, since a damaged file may
        // never reach the playing state.
        Player->Play();
        // Three seconds of sound at most, then the end or the error.
        EXPECT_TRUE(WaitUntil([this] { return Ends > 0 || Errors > 0; }, 8000)) << name;
        // An end and an error must not both be told for one file.
        EXPECT_LE(Ends + Errors, 1) << name;
        Reset();
        OpenAndWait(File("tone1.mp3"));
        PlayAndWait();
        EXPECT_TRUE(WaitUntil([this] { return Ends > 0; }, 4000)) << name;
        EXPECT_EQ(Errors, 0) << name;
    }
}

// What the engine logs about a file that cannot be decoded: nothing until
// the rules switch its category on, then GStreamer's error with the element
// that raised it and its debug text.
std::mutex LoggedLock;
// Filled by the message handler, which Qt calls on whichever thread logs, so it is touched only
// under LoggedLock.
QStringList Logged;
void KeepEngineLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    // Other categories, Qt's own among them, would upset the check for silence.
    if (QByteArray(context.category) != "mp3player.playback")
        return;
    std::lock_guard<std::mutex> lock(LoggedLock);
    Logged << text;
}

TEST_F(MediaPlayerTest, TheEngineLogIsSilentUntilSwitchedOnThenTellsGStreamersErrors) {
    // The handler and the filter rules hold for the whole process, so the old handler is kept to
    // be put back at the end.
    const QtMessageHandler before = qInstallMessageHandler(&KeepEngineLog);
    // Off comes first, so the default is seen before any rule was set by this test.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "default");
        QLoggingCategory::setFilterRules(on ? QStringLiteral("mp3player.playback*=true")
                                            : QString());
        {
            // The lock must be released before the player is used: the handler takes the same
            // mutex, and a message logged on this thread would otherwise lock it twice.
            std::lock_guard<std::mutex> lock(LoggedLock);
            Logged.clear();
        }
        Reset();
        Player->SetFileName(File("random.mp3"));
        ASSERT_TRUE(WaitUntil([this] { return Errors > 0; }, 5000));
        // Held to the end of the round, so that no thread adds a line while the list is read.
        std::lock_guard<std::mutex> lock(LoggedLock);
        if (!on) {
            EXPECT_TRUE(Logged.isEmpty()) << Logged.join(u'\n').toStdString();
            continue;
        }
        // Matched by its beginning only: which element inside the pipeline reports the error is
        // left open.
        const auto error = std::find_if(Logged.cbegin(), Logged.cend(), [](const QString& line) {
            return line.startsWith(
                QStringLiteral("GStreamer error from /GstPlayBin:media-player/"));
        });
        ASSERT_NE(error, Logged.cend()) << Logged.join(u'\n').toStdString();
        // The separator must be followed by something, otherwise the debug text was empty.
        EXPECT_TRUE(error->contains(QStringLiteral(" | ")) &&
                    !error->endsWith(QStringLiteral(" | ")))
            << "with its debug text: " << error->toStdString();
        EXPECT_TRUE(Logged.contains(QStringLiteral("could not open: ") + File("random.mp3")))
            << Logged.join(u'\n').toStdString();
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
}

TEST_F(MediaPlayerTest, APipeNamedLikeARecordingIsRefusedWithoutWaitingOnIt) {
    const QString pipe = QFileInfo(File("tone1.mp3")).path() + QStringLiteral("/pipe.mp3");
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and here
    // nobody does.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should an open wait on the pipe after all, another end that comes and
    // goes after five seconds (as often as it is waited for) lets the test
    // end with its failure.
    std::atomic<bool> done{false};
    // A hundred rounds of 50 ms are the five seconds; from then on each round opens and closes the
    // pipe once, until the test sets done.
    std::thread unblock([pipe, &done] {
        for (int i = 0; !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (i < 100)
                continue;
            // On Linux a FIFO opened for both directions does not block and counts as a writer,
            // which frees a waiting reader; closing it again then gives that reader the end of the
            // file.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    Reset();
    Player->SetFileName(pipe);
    // Already true when the call returns: the refusal needs no turn of the event loop.
    EXPECT_TRUE(Player->LoadFailed());
    Spin(300);
    EXPECT_TRUE(OpenChanges.empty());
    EXPECT_EQ(Player->PlayState(), 0);

    // Queued to follow a file, it is not taken up either: the file ends.
    Reset();
    Player->SetFileName(File("tone1.mp3"), pipe);
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    PlayAndWait();
    EXPECT_TRUE(WaitUntil([this] { return Ends > 0; }, 4000));
    // The name would have changed if the pipe had taken over as the follower.
    EXPECT_EQ(Player->FileName(), File("tone1.mp3"));
    Reset();
    OpenAndWait(File("tone2.mp3"));
    PlayAndWait();
    // Has to come before join(), as the thread's loop ends only on this flag.
    done = true;
    unblock.join();
}

TEST_F(MediaPlayerTest, TaggedMp3WavAndCutMp3PlayToTheirEnd) {
    struct Case {
        const char* Name;
        double Duration;
    };
    // The tag must not count as sound: at 64 kbit/s, 8,000 bytes a second, its half megabyte would
    // add about 65 s to a length reckoned from the file's size.
    for (const Case& c :
         {Case{"bigtag.mp3", 1.0}, Case{"tone.wav", 1.0}, Case{"cut-in-audio.mp3", 1.0}}) {
        Reset();
        OpenAndWait(File(c.Name));
        EXPECT_NEAR(Player->Duration(), c.Duration, 0.2) << c.Name;
        EXPECT_EQ(Player->ImageSourceWidth(), 0) << c.Name;
        PlayAndWait();
        // The file cut in its audio has to finish with an ordinary end of stream, not with an
        // error.
        EXPECT_TRUE(WaitUntil([this] { return Ends == 1; }, 4000)) << c.Name;
        EXPECT_EQ(Errors, 0) << c.Name;
    }
}

// Spinning inside a handler runs the event loop again from within it. The end comes up after about
// 1 s of the 1.6 s, and must be held back until the open handler has returned.
TEST_F(MediaPlayerTest, AHandlerThatSpinsTheEventLoopIsNotInterrupted) {
    bool inHandler = false;
    bool interrupted = false;
    Player->OnOpenStateChange = [&](int32_t, int32_t) {
        inHandler = true;
        Player->Play();
        Spin(1600); // the 1-second file ends meanwhile
        inHandler = false;
    };
    // Replaces the fixture's handler, so it has to count the end itself.
    Player->OnEndOfStream = [&](int32_t) {
        // Remembers an interruption even if a later end arrives in order.
        interrupted = interrupted || inHandler;
        ++Ends;
    };
    Player->SetFileName(File("tone1.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Ends == 1; }, 5000));
    EXPECT_FALSE(interrupted);
}

TEST_F(MediaPlayerTest, NewsOfAReplacedFileIsDropped) {
    // Both loads happen before the event loop turns, so the first file's news is still outstanding
    // when it is replaced.
    Player->SetFileName(File("tone1.mp3"));
    Player->SetFileName(File("tone2.mp3"));
    ASSERT_TRUE(WaitUntil([this] { return Opened(); }, 5000));
    Spin(300);
    EXPECT_EQ(OpenChanges.size(), 1u);
    EXPECT_EQ(ReadyStates.size(), 1u);
    // The length tells whose news it was: 2 s is the second file, the first would give 1 s.
    EXPECT_NEAR(OpenDuration, 2.0, 0.15);
}

TEST_F(MediaPlayerTest, UnloadingClearsTheFile) {
    OpenAndWait(File("tone1.mp3"));
    PlayAndWait();
    Player->SetFileName(QString());
    EXPECT_EQ(Player->FileName(), QString());
    EXPECT_EQ(Player->PlayState(), 0);
    EXPECT_EQ(Player->CurrentPosition(), 0);
    // Longer than the whole 1-second file, so an end still on its way would have shown itself.
    Spin(1500);
    EXPECT_EQ(Ends, 0); // the unloaded file's end never arrives
}

TEST_F(MediaPlayerTest, VideoFileGivesItsPictureSizeAndFrames) {
    int frames = 0;
    TVideoFrame last;
    // Keeps the latest frame for the checks of its pixels after the wait.
    Player->OnVideoFrame = [&](const TVideoFrame& frame) {
        ++frames;
        last = frame;
    };
    OpenAndWait(File("picture.avi"));
    // The size is asked before playing: it must be known once the file is told ready.
    EXPECT_EQ(Player->ImageSourceWidth(), 160);
    EXPECT_EQ(Player->ImageSourceHeight(), 120);
    PlayAndWait();
    // At ten frames a second three of them show that the picture moves on, not just that a first
    // one is shown.
    ASSERT_TRUE(WaitUntil([&] { return frames >= 3; }, 3000));
    EXPECT_EQ(last.Width, 160);
    EXPECT_EQ(last.Height, 120);
    EXPECT_GE(last.Pixels.size(), 160 * 120 * 4);
    // A row may be longer than its pixels, so rows are found by BytesPerLine and not by the width.
    ASSERT_GE(last.BytesPerLine, 160 * 4);
    // The test picture's colour bars arrive as blue, green, red, unused:
    // yellow second from the left, blue at the right.
    const auto pixel = [&last](int x, int y) {
        const auto* p =
            reinterpret_cast<const uchar*>(last.Pixels.constData()) + y * last.BytesPerLine + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Seven bars share the 160 pixels, about 23 each: x = 34 lies in the middle of the second (23
    // to 45), x = 148 in the last (137 to 159), and y = 20 is within the tall upper bars. The
    // loose limits below allow for JPEG's losses.
    const std::array<int, 3> yellow = pixel(34, 20), blue = pixel(148, 20);
    EXPECT_LT(yellow[0], 80);
    EXPECT_GT(yellow[1], 150);
    EXPECT_GT(yellow[2], 150);
    EXPECT_GT(blue[0], 150);
    EXPECT_LT(blue[1], 80);
    EXPECT_LT(blue[2], 80);
}

TEST_F(MediaPlayerTest, FileRemovedWhilePlayingEndsAndThePlayerStaysUsable) {
    const QString doomed = File("doomed.mp3");
    // A copy, as the suite's other tests still need the original.
    QFile::copy(File("tone1.mp3"), doomed);
    OpenAndWait(doomed);
    PlayAndWait();
    Spin(200);
    ASSERT_TRUE(QFile::remove(doomed));
    // On Linux a removed file can still be read through an open handle, so either an end or an
    // error is accepted here.
    EXPECT_TRUE(WaitUntil([this] { return Ends + Errors > 0; }, 4000));
    Reset();
    OpenAndWait(File("tone1.mp3"));
    PlayAndWait();
}

// Play alone has to load the file again; the name is not set a second time.
TEST_F(MediaPlayerTest, PlayLoadsAFileThatFailedAgainOnceItCanBeRead) {
    const QString file = File("comes-back.mp3");
    WriteHostFile(file, RandomBytes(64 * 1024, 2));
    Player->SetFileName(file);
    ASSERT_TRUE(WaitUntil([this] { return Player->LoadFailed(); }, 5000));
    EXPECT_EQ(Player->PlayState(), 0);
    // The disc is back: the same name now reads as a good file.
    WriteHostFile(file, ReadBytes(File("tone2.mp3")));
    Player->Play();
    // Both are needed: the new load has to tell its ready news, and the Play that caused it must
    // carry through to playing.
    ASSERT_TRUE(WaitUntil([this] { return Opened() && Player->PlayState() == 2; }, 5000));
    EXPECT_FALSE(Player->LoadFailed());
    EXPECT_EQ(Player->FileName(), file);
    EXPECT_NEAR(Player->Duration(), 2.0, 0.1);
    ASSERT_TRUE(WaitUntil([this] { return Player->CurrentPosition() > 0.3; }, 3000));
}

// The audio output is chosen when the player is made, so these make their own.
std::unique_ptr<TMediaPlayer> PlayerWithOutput(const char* sink) {
    // Lives until the player has been made, so the variable is set while the constructor picks its
    // output.
    const TEnvGuard output("MP3PLAYER_AUDIO_SINK", QByteArray(sink));
    return std::make_unique<TMediaPlayer>();
}

class AudioOutputTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioOutputTest, NoUsableOutputIsToldOnceAndPlaybackGoesOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    MakeMp3(path, 1.0);
    auto player = PlayerWithOutput(GetParam());
    std::vector<QString> told;
    bool ready = false;
    // Attached after the player has chosen its output, so the news must not be lost if the failure
    // was found in the constructor.
    player->OnNoAudioOutput = [&](const QString& text) { told.push_back(text); };
    player->OnReadyStateChange = [&](int32_t state) { ready = state == 4; };
    EXPECT_TRUE(player->AudioOutputSilent());
    player->SetFileName(path);
    ASSERT_TRUE(WaitUntil([&] { return ready; }, 5000));
    player->Play();
    // The position has to advance in spite of the missing output, or the file would never reach
    // its end.
    ASSERT_TRUE(WaitUntil([&] { return player->CurrentPosition() > 0.3; }, 3000));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains(QStringLiteral("No audio output could be opened")));
}

// One names an element that does not exist; the other can be made but fails on its first change of
// state.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioOutputTest,
                         ::testing::Values("no_such_sink_element",
                                           "fakesink state-error=null-to-ready"));

// A device sink gets decoded audio only: asked whether it takes a compressed
// stream, it says no itself (a sound server's sink would ask the server), and
// a file still plays through it to its end.
TEST(DecodedAudioOnlyTest, TheSinkRefusesCompressedAudioAndPlaysDecodedAudio) {
    // This test makes no TMediaPlayer and may run alone, so it cannot count on GStreamer having
    // been started.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstCaps* mp3 = gst_caps_from_string("audio/mpeg, mpegversion=(int)1, layer=(int)3");
    GstCaps* pcm = gst_caps_from_string(
        "audio/x-raw, format=S16LE, layout=interleaved, rate=44100, channels=2");
    // A new element has a floating reference; sinking it makes the test an owner.
    GstElement* bare =
        GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("fakesink", nullptr)));
    GstPad* barePad = gst_element_get_static_pad(bare, "sink");
    // The unwrapped sink accepts MP3, so the refusal further down can only come from the wrapping.
    ASSERT_TRUE(gst_pad_query_accept_caps(barePad, mp3)) << "a sink that takes anything";
    gst_object_unref(barePad);
    GstElement* wrapped = DecodedAudioOnly(bare);
    GstPad* input = gst_element_get_static_pad(wrapped, "sink");
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(gst_pad_query_accept_caps(input, mp3));
    EXPECT_TRUE(gst_pad_query_accept_caps(input, pcm));
    gst_object_unref(input);
    gst_caps_unref(mp3);
    gst_caps_unref(pcm);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    MakeMp3(path, 0.5);
    GstElement* playbin =
        GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("playbin", nullptr)));
    g_object_set(playbin, "audio-sink", wrapped, nullptr);
    // playbin holds a reference of its own by now.
    gst_object_unref(wrapped);
    gchar* uri = gst_filename_to_uri(QFile::encodeName(path).constData(), nullptr);
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(playbin);
    // The bus is read directly, without an event loop. Null means that neither an end nor an error
    // came within ten seconds.
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(GST_MESSAGE_TYPE(end), GST_MESSAGE_EOS);
    gst_message_unref(end);
    gst_object_unref(bus);
    // An element has to be back in the NULL state before its last reference goes.
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
}

// An output that opens but fails once in use: the file goes on without sound.
class FailingAudioOutputTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FailingAudioOutputTest, PlaybackGoesOnSilentlyAndItIsToldOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    MakeMp3(path, 2.0);
    auto player = PlayerWithOutput(GetParam());
    // Unlike an output that cannot be opened, this one looks usable until a file needs it.
    EXPECT_FALSE(player->AudioOutputSilent());
    int told = 0, opened = 0, ready = 0, ends = 0;
    player->OnNoAudioOutput = [&](const QString&) { ++told; };
    player->OnOpenStateChange = [&](int32_t, int32_t newState) { opened += newState == 6; };
    player->OnReadyStateChange = [&](int32_t state) {
        ready += state == 4;
        // Playing from inside the handler means a failure while starting also falls in the time
        // right after the ready news.
        player->Play();
    };
    player->OnEndOfStream = [&](int32_t) { ++ends; };
    player->SetFileName(path);
    ASSERT_TRUE(WaitUntil([&] { return player->CurrentPosition() > 0.5; }, 5000));
    EXPECT_EQ(player->PlayState(), 2);
    EXPECT_TRUE(player->AudioOutputSilent());
    ASSERT_TRUE(WaitUntil([&] { return ends == 1; }, 4000));
    // Changing to silence must stay hidden from the listener: one message about the output, and no
    // second open or ready news for the same file.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ready, 1);
}

// The first fails while the file is being opened, the second only when playing starts. With
// sync=true the sink keeps to the clock, so the file takes its real time.
INSTANTIATE_TEST_SUITE_P(Failures, FailingAudioOutputTest,
                         ::testing::Values("fakesink sync=true state-error=ready-to-paused",
                                           "fakesink sync=true state-error=paused-to-playing"));

TEST(AudioOutput, TheRequestedNullSinkIsUsedSilently) {
    TMediaPlayer player;
    int told = 0;
    player.OnNoAudioOutput = [&](const QString&) { ++told; };
    // A message about a missing output would come through the event loop, so it gets a chance to
    // arrive before the count is checked.
    Spin(100);
    EXPECT_FALSE(player.AudioOutputSilent());
    // The description is the requested text itself, so the test run has to set this variable to a
    // sink that works.
    EXPECT_EQ(player.AudioOutputDescription(), QString::fromUtf8(qgetenv("MP3PLAYER_AUDIO_SINK")));
    EXPECT_EQ(told, 0);
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any test runs: the waits deliver events through it, and the thread checks
    // compare with its thread.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
