// The lengths measured in the background: one file after another as the
// owner names them, a kept length taken while the file is unchanged, a hold
// that interrupts a scan and takes it up again, and a stop that leaves no
// file open.
#include "playback/BackgroundLengths.h"
#include "playback/ExactLength.h"
#include "tests/common/OpenFiles.h"
#include "tests/playback/MediaFixtures.h"
#include "tests/playback/MediaFolderTest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

namespace {

// The tests drive the measuring through its two callbacks: NextFile hands out requests from
// Waiting, OnMeasured notes each answer in Found and Order. Waiting for Order to reach a size is
// how a test knows that many files are done.
class BackgroundLengthsTest : public TMediaFolderTest {
  protected:
    // Made once for the whole suite, so no test may change these files. The 240-second one is
    // there to be still under way when a test holds or stops it.
    static void SetUpTestSuite() {
        MakeMp3(File("one.mp3"), 1.0);
        MakeMp3(File("three.mp3"), 3.0);
        MakeBigMp3(File("long.mp3"), 240.0);
        WriteHostFile(File("notes.txt"), QByteArray("no sound"));
    }

    // The files are asked for in this order; each one's length is noted.
    void Queue(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Waiting.push_back({File(name), std::nullopt});
        Lengths.NextFile = [this]() -> std::optional<TLengthRequest> {
            if (Waiting.empty())
                return std::nullopt;
            TLengthRequest next = Waiting.front();
            // A request leaves the queue when it is asked for, not when it is answered, so a file
            // interrupted later is no longer in Waiting.
            Waiting.pop_front();
            return next;
        };
        Lengths.OnMeasured = [this](const QString& path, const TFileLength& length) {
            Found[path] = length;
            Order.push_back(path);
        };
    }

    TBackgroundLengths Lengths;
    std::deque<TLengthRequest> Waiting;
    std::map<QString, TFileLength> Found;
    QStringList Order;
};

TEST_F(BackgroundLengthsTest, MeasuresEachFileInTurnAndTellsThoseWithoutSound) {
    Queue({"three.mp3", "one.mp3", "notes.txt", "missing.mp3"});
    Lengths.Start();
    ASSERT_TRUE(WaitUntil([this] { return Order.size() == 4; }, 20000));
    EXPECT_EQ(Order, (QStringList{File("three.mp3"), File("one.mp3"), File("notes.txt"),
                                  File("missing.mp3")}));
    // The tolerance is tiny because both sides should come from the same exact scan; the encoder's
    // own deviation from 3.0 seconds does not matter here.
    EXPECT_NEAR(Found[File("three.mp3")].Seconds, *ScanMp3Seconds(File("three.mp3")), 1e-9);
    EXPECT_NEAR(Found[File("one.mp3")].Seconds, 1.0, 0.1);
    EXPECT_EQ(Found[File("one.mp3")].Size, QFileInfo(File("one.mp3")).size());
    // Files without sound and missing files are answered too, with zero seconds; otherwise Order
    // would never reach four.
    EXPECT_EQ(Found[File("notes.txt")].Seconds, 0);
    EXPECT_EQ(Found[File("missing.mp3")].Seconds, 0);
    EXPECT_FALSE(Lengths.Measuring());
}

TEST_F(BackgroundLengthsTest, AKeptLengthIsTakenOnlyWhileTheFileIsUnchanged) {
    const QFileInfo info(File("three.mp3"));
    // 99 seconds is deliberately not the file's length of about 3, so getting it back proves the
    // kept value was used.
    const TFileLength same{info.size(), info.lastModified().toMSecsSinceEpoch(), 99.0};
    TFileLength changed = same;
    // Size stays equal and only the time differs, by five seconds: that alone must make the kept
    // length stale.
    changed.ChangedMs -= 5000;
    // Queue only sets the callbacks here; its own requests carry no kept length, so these are
    // pushed by hand.
    Queue({});
    Waiting.push_back({File("three.mp3"), same});
    Lengths.Start();
    ASSERT_TRUE(WaitUntil([this] { return Order.size() == 1; }, 20000));
    EXPECT_EQ(Found[File("three.mp3")].Seconds, 99.0); // not read again
    EXPECT_TRUE(Found[File("three.mp3")].Kept);
    Waiting.push_back({File("three.mp3"), changed});
    // The queue had run dry, so Start is called again to have the new request asked for.
    Lengths.Start();
    ASSERT_TRUE(WaitUntil([this] { return Order.size() == 2; }, 20000));
    EXPECT_NEAR(Found[File("three.mp3")].Seconds, 3.0, 0.1);
    EXPECT_FALSE(Found[File("three.mp3")].Kept);
}

TEST_F(BackgroundLengthsTest, AHoldInterruptsTheScanAndTakesItUpAgainAfterwards) {
    Queue({"long.mp3", "one.mp3"});
    Lengths.Start();
    ASSERT_TRUE(Lengths.Measuring());
    Lengths.HoldFor(300);
    // Nothing holds the file while the track starts.
    EXPECT_FALSE(Lengths.Measuring());
    EXPECT_TRUE(Lengths.Held());
    // Checked without turning the event loop, so the hold must have closed the file by the time
    // HoldFor returns.
    EXPECT_TRUE(OpenFilesUnder(File("long.mp3")).isEmpty());
    ASSERT_TRUE(WaitUntil([this] { return Order.size() == 2; }, 60000));
    // No second Start is needed, and the interrupted file comes before one.mp3 although it has
    // already left Waiting.
    EXPECT_EQ(Order.front(), File("long.mp3"));
    // The full length shows that the interruption neither lost a part nor counted one twice.
    EXPECT_NEAR(Found[File("long.mp3")].Seconds, 240.0, 0.2);
}

TEST_F(BackgroundLengthsTest, AStopLetsGoOfTheFileAndAsksNothingUntilStarted) {
    Queue({"long.mp3", "one.mp3"});
    Lengths.Start();
    ASSERT_TRUE(Lengths.Measuring());
    Lengths.Stop();
    EXPECT_TRUE(OpenFilesUnder(File("long.mp3")).isEmpty());
    // Turning the event loop gives a late answer or a further request the chance to show up.
    Spin(200);
    EXPECT_TRUE(Order.isEmpty());
    EXPECT_EQ(Waiting.size(), 1u); // one.mp3 was never asked for
    Lengths.Start();
    ASSERT_TRUE(WaitUntil([this] { return Order.size() == 1; }, 20000));
    // The stopped file is not taken up again, unlike after a hold: its request was already used,
    // so the next one in Waiting comes first.
    EXPECT_EQ(Order.front(), File("one.mp3"));
}

} // namespace

int main(int argc, char** argv) {
    // Made before the tests run, since Qt's event loop needs an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
