// The length of a recording is its exact length once the file has been
// scanned, for constant and variable bit rates with or without a frame-count
// header, and every position up to it can be reached. A recording of another
// format has the length its container or decoder tells, as exact.
#include "playback/BackgroundLengths.h"
#include "playback/LengthService.h"
#include "playback/MediaPlayer.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/GstPipeline.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Silence and noise, one after the other, as a WAV file: a variable-rate
// encoder spends few bits on silence and many on noise, so the rate of the
// start says little about the length.
void MakeQuietAndBusy(const QString& wavPath, bool quietFirst) {
    const QString quiet =
        QStringLiteral("audiotestsrc wave=silence samplesperbuffer=441 "
                       "num-buffers=%1 ! "
                       "audio/x-raw,rate=44100,channels=2,format=S16LE ! joined. ")
            .arg(quietFirst ? 200 : 300);
    const QString busy = QStringLiteral("audiotestsrc wave=white-noise samplesperbuffer=441 "
                                        "num-buffers=%1 ! "
                                        "audio/x-raw,rate=44100,channels=2,format=S16LE ! joined. ")
                             .arg(quietFirst ? 600 : 500);
    RunGstPipeline(QStringLiteral("concat name=joined ! audioconvert ! wavenc ! "
                                  "filesink location=\"%1\" ")
                       .arg(wavPath) +
                   (quietFirst ? quiet + busy : busy + quiet));
}

struct TLengthCase {
    const char* Name;
    const char* Encoder; // empty: the tests' own constant-rate tone
    bool QuietFirst = true;
};

void PrintTo(const TLengthCase& c, std::ostream* out) {
    *out << c.Name;
}

// Without a frame-count header, a quiet start makes the first guess too long
// and a busy start too short.
const TLengthCase kCases[] = {
    {"cbr.mp3", ""},
    {"vbr-xing.mp3", "lamemp3enc target=quality quality=2 ! xingmux"},
    {"vbr-bare-quiet-start.mp3", "lamemp3enc target=quality quality=2"},
    {"vbr-bare-busy-start.mp3", "lamemp3enc target=quality quality=2", false},
};

// Every sample decoded and counted, and the length the engine tells is that
// length; from a second and a half before its end the file plays to it.
class TLengthFolderTest : public TMediaFolderTest {
  protected:
    // The length the decoder really gives: every sample decoded and counted.
    static double DecodedSeconds(const QString& path) {
        const QString raw = path + QStringLiteral(".raw");
        RunGstPipeline(QStringLiteral("filesrc location=\"%1\" ! decodebin ! audioconvert ! "
                                      "audioresample ! audio/x-raw,format=S16LE,channels=1,"
                                      "rate=44100 ! filesink location=\"%2\"")
                           .arg(path, raw));
        return double(QFileInfo(raw).size()) / 2 / 44100;
    }
    // `told`: the length the engine told, for a check of another measure.
    static void ExpectExactLengthAndReachableEnd(const QString& path, double* told = nullptr);
};

class ExactLengthTest : public TLengthFolderTest,
                        public ::testing::WithParamInterface<TLengthCase> {
  protected:
    static void SetUpTestSuite() {
        const QString quietFirst = File("quiet-first.wav"), busyFirst = File("busy-first.wav");
        MakeQuietAndBusy(quietFirst, true);
        MakeQuietAndBusy(busyFirst, false);
        for (const TLengthCase& c : kCases) {
            const QString path = File(c.Name);
            const QString wav = c.QuietFirst ? quietFirst : busyFirst;
            if (QByteArray(c.Encoder).isEmpty())
                MakeMp3(path, 8.0);
            else
                RunGstPipeline(QStringLiteral("filesrc location=\"%1\" ! wavparse ! audioconvert ! "
                                              "%2 ! filesink location=\"%3\"")
                                   .arg(wav, QString::fromUtf8(c.Encoder), path));
        }
    }
};

void TLengthFolderTest::ExpectExactLengthAndReachableEnd(const QString& path, double* told) {
    const double exact = DecodedSeconds(path);
    TMediaPlayer player;
    bool ready = false;
    int ends = 0, lengthChanges = 0;
    player.OnReadyStateChange = [&](int32_t state) { ready = state == 4; };
    player.OnEndOfStream = [&](int32_t) { ++ends; };
    bool onUiThread = true;
    player.OnDurationChange = [&] {
        ++lengthChanges;
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
    };
    player.SetFileName(path);
    ASSERT_TRUE(WaitUntil([&] { return ready; }, 5000));
    // Told at once or soon after, without playing.
    EXPECT_TRUE(WaitUntil([&] { return std::abs(player.Duration() - exact) < 0.1; }, 3000))
        << "length " << player.Duration() << " s, decoded " << exact << " s";
    if (told)
        *told = player.Duration();

    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return player.CurrentPosition() > 0.2; }, 3000));
    const double target = exact - 1.5;
    player.SetCurrentPosition(target);
    Spin(300);
    const double landed = player.CurrentPosition();
    EXPECT_GT(landed, target - 0.2);
    EXPECT_LT(landed, exact);
    // From there the rest plays in real time to the end.
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }, 4000));
    EXPECT_NEAR(player.Duration(), exact, 0.1);
    EXPECT_LE(lengthChanges, 2); // a first guess at most, then the exact length
    EXPECT_TRUE(onUiThread);
}

TEST_P(ExactLengthTest, TheLengthBecomesExactAndItsLastSecondsCanBeReached) {
    ExpectExactLengthAndReachableEnd(File(GetParam().Name));
}

INSTANTIATE_TEST_SUITE_P(Encodings, ExactLengthTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             QByteArray name(info.param.Name);
                             name.replace('-', '_').replace(".mp3", "");
                             return std::string(name.constData());
                         });

class FormatLengthTest : public TLengthFolderTest,
                         public ::testing::WithParamInterface<TAudioFormatInfo> {};

TEST_P(FormatLengthTest, EveryFormatTellsItsExactLengthAndPlaysToItsEnd) {
    const TAudioFormatInfo format = GetParam();
    if (!CanEncode(format.Format))
        GTEST_SKIP() << "GStreamer here has no encoder for " << format.Name;
    const QString path = File("length") + QString::fromLatin1(format.Ending);
    MakeTone(path, format.Format, 4.3, 440, 2);
    double told = 0;
    ExpectExactLengthAndReachableEnd(path, &told);
    // The background's measure, which the time left and the group's jump
    // count with, agrees with the engine's to the millisecond TagLib counts in.
    const std::optional<double> measured = MeasureRecordingSeconds(path, nullptr);
    ASSERT_TRUE(measured);
    EXPECT_NEAR(*measured, told, 0.002) << "measured " << *measured << " s, told " << told << " s";
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatLengthTest, ::testing::ValuesIn(kAudioFormats),
                         [](const auto& info) { return std::string(info.param.Name); });

// The length service on its own: a cancelled scan tells nothing, and a scan
// asked for again after a cancel tells its length, whatever the cancelled
// one still does on its way out.
TEST(LengthServiceTest, ACancelledScanTellsNothingAndAScanAskedAgainTellsItsLength) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("tone.mp3"));
    MakeMp3(file, 3.0);
    for (const bool askedAgain : {false, true}) {
        SCOPED_TRACE(askedAgain ? "asked again" : "cancelled");
        TLengthService lengths;
        int told = 0;
        lengths.OnScanned = [&](const QString& path) { told += path == file ? 1 : 100; };
        lengths.Scan(file);
        EXPECT_TRUE(lengths.Scanning(file));
        lengths.CancelAll();
        EXPECT_FALSE(lengths.Scanning(file));
        if (askedAgain)
            lengths.Scan(file);
        WaitUntil([&] { return told > 0; }, askedAgain ? 3000 : 300);
        Spin(100);
        double seconds = 0;
        EXPECT_EQ(lengths.Known(file, &seconds), askedAgain);
        EXPECT_EQ(told, askedAgain ? 1 : 0);
        if (askedAgain) {
            EXPECT_NEAR(seconds, 3.0, 0.1);
        }
        EXPECT_FALSE(lengths.Scanning(file));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
