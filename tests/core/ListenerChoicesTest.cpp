// The listener's choices of the keys and the pause, without a window: the
// skip amounts kept in mp3.conf, the times the jump takes, and the rewind
// after a pause, its curve and when it applies.
#include "core/JumpTime.h"
#include "core/SkipAmounts.h"
#include "core/SmartRewind.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// The two amounts are judged apart from each other: with only ShortSkip=5 kept, the long one takes
// its default.
TEST(SkipAmounts, KeptAmountsReadBackAndAGarbledOneFallsBackToItsDefault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Leads the settings to the temporary folder and puts the variable back at the end, so the
    // listener's own mp3.conf is not touched.
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    const QString conf = dir.path() + QStringLiteral("/mp3.conf");
    struct TCase {
        const char* Kept; // the lines of group Player
        double Short, Long;
    };
    // The value is compared as a number, so 15.0 counts as 15, but the whole text has to be a
    // number: 60x falls back although it begins with an amount on offer.
    const TCase cases[] = {
        {"ShortSkip=30\r\nLongSkip=600\r\n", 30, 600},
        {"ShortSkip=5\r\n", 5, kDefaultLongSkipSeconds},
        {"LongSkip=300\r\n", kDefaultShortSkipSeconds, 300},
        {"ShortSkip=15.0\r\nLongSkip=60\r\n", 15, 60},
        {"ShortSkip=7\r\nLongSkip=120\r\n", 10, 60},     // not offered
        {"ShortSkip=-10\r\nLongSkip=0\r\n", 10, 60},     // negative, none
        {"ShortSkip=ten\r\nLongSkip=1 min\r\n", 10, 60}, // words
        {"ShortSkip=\r\nLongSkip=60x\r\n", 10, 60},      // empty, text after
        {"", 10, 60},
    };
    for (const TCase& c : cases) {
        // The file is written whole for each case, so no key of the case before is left in it.
        WriteHostFile(conf, QByteArray("[Player]\r\n") + c.Kept);
        const TSkipAmounts got = SavedSkipAmounts();
        EXPECT_EQ(got.Short, c.Short) << c.Kept;
        EXPECT_EQ(got.Long, c.Long) << c.Kept;
    }
    // Written one key at a time, every other line kept.
    WriteHostFile(conf, "[Player]\r\nUpDateURL=updates.example\r\n");
    // The group has neither key yet, so both are added behind the line that is there, in the order
    // they are saved.
    SaveShortSkip(15);
    SaveLongSkip(300);
    EXPECT_EQ(
        ReadHostFile(conf),
        QByteArray("[Player]\r\nUpDateURL=updates.example\r\nShortSkip=15\r\nLongSkip=300\r\n"));
    EXPECT_EQ(SavedSkipAmounts().Short, 15);
    EXPECT_EQ(SavedSkipAmounts().Long, 300);
    QFile::remove(conf);
    EXPECT_EQ(SavedSkipAmounts().Short, kDefaultShortSkipSeconds) << "nothing kept";
}

// Text that is not a time gives no value, which keeps it apart from the valid time 0.
TEST(JumpTime, TheTimesTypedAndTheTextsRefused) {
    struct TCase {
        const char* Text;
        std::optional<double> Seconds;
    };
    // With two colons the parts are hours, minutes and seconds: 1:02:03 is 3600 + 120 + 3 = 3723.
    // With one they are minutes and seconds, so 75:30 is 4500 + 30. A number alone is minutes and
    // may have a fraction, with point or comma: 2,5 is 150 s.
    const TCase cases[] = {
        {"1:02:03", 3723.0},
        {"0:00:00", 0.0},
        {"12:34", 754.0},
        {"75:30", 4530.0}, // minutes without a bound before the seconds
        {"5:07", 307.0},
        {"5:7", 307.0},
        {"100:00:00", 360000.0},
        {"90", 5400.0}, // minutes alone
        {"2.5", 150.0},
        {"2,5", 150.0},
        {"0", 0.0},
        {"  3:00 ", 180.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1:2x", std::nullopt},
        {"10 min", std::nullopt},
        {"12:61", std::nullopt}, // 61 seconds
        {"12:60", std::nullopt},
        {"1:60:00", std::nullopt}, // 60 minutes after hours
        {"1:02:003", std::nullopt},
        {"-5", std::nullopt},
        {"-1:00", std::nullopt},
        {"+5", std::nullopt},
        {"1::00", std::nullopt},
        {":30", std::nullopt},
        {"1:00:", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"1.5:00", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"1234567", std::nullopt}, // more than six digits
        {"inf", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseJumpTime(c.Text), c.Seconds) << '"' << c.Text << '"';
}

// Both borders belong to the track, so 30 in 0 to 30 is taken and 31 is not. A Last of 0 means
// that the end is unknown, and then there is no upper limit.
TEST(JumpTime, ATimeThePlaceOfTheTrackDoesNotReachIsRefused) {
    struct TCase {
        double Seconds, First, Last;
        std::optional<double> Place;
    };
    const TCase cases[] = {
        {20, 0, 30, 20.0},    {0, 0, 30, 0.0},
        {30, 0, 30, 30.0},    {31, 0, 30, std::nullopt},   // past the end: refused, not cut
        {90, 60, 120, 90.0},  {30, 60, 120, std::nullopt}, // before a stretch's start
        {5000, 0, 0, 5000.0},                              // the end not known yet
    };
    for (const TCase& c : cases)
        EXPECT_EQ(JumpPlace(c.Seconds, c.First, c.Last), c.Place)
            << c.Seconds << " in " << c.First << "-" << c.Last;
}

// Pauses up to 5 s cost nothing; after that the rewind grows more and more slowly and stays at 15
// s from one hour on.
TEST(SmartRewind, TheCurve) {
    struct TCase {
        std::chrono::milliseconds Pause;
        double Rewind;
    };
    const TCase cases[] = {
        {0ms, 0},  {2s, 0},     {5s, 0},     {10s, 1}, {30s, 4}, {1min, 5},     {2min, 7},
        {5min, 9}, {10min, 11}, {30min, 13}, {1h, 15}, {8h, 15}, {24h * 7, 15},
    };
    // The comparison with the case before works only while the table is ordered from short pauses
    // to long ones.
    double before = 0;
    for (const TCase& c : cases) {
        const double got = SmartRewindSeconds(c.Pause);
        EXPECT_EQ(got, c.Rewind) << c.Pause.count() << " ms";
        EXPECT_GE(got, before) << "never less after a longer pause";
        before = got;
    }
}

// A pause is noted with its file and position, and the rewind is given only if playback goes on
// from there. The switch is kept in the settings, which the guard leads to a temporary folder.
TEST(SmartRewind, AppliesOnlyWherePlaybackPausedAndWhileSwitchedOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    auto now = std::chrono::steady_clock::time_point();
    TSmartRewind rewind;
    // The clock reads a variable of the test, so a pause of an hour is one addition and needs no
    // waiting.
    rewind.SetClock([&now] { return now; });
    const QString a = QStringLiteral("/a.mp3");
    struct TCase {
        const char* Name;
        std::chrono::milliseconds Pause;
        QString File;
        double At; // where it plays on, paused at 100
        bool SwitchOn;
        double Rewind;
    };
    // A position of 100.3 after a pause at 100 still counts as the same place, 40 does not. One
    // minute gives 5 s and one hour 15 s, as on the curve.
    const TCase cases[] = {
        {"a minute", 1min, a, 100, true, 5},
        {"an hour", 1h, a, 100.3, true, 15},
        {"a breath", 3s, a, 100, true, 0},
        {"sought elsewhere meanwhile", 1h, a, 40, true, 0},
        {"another file", 1h, QStringLiteral("/b.mp3"), 100, true, 0},
        {"switched off", 1h, a, 100, false, 0},
    };
    for (const TCase& c : cases) {
        SetSmartRewindSwitch(c.SwitchOn);
        EXPECT_EQ(SmartRewindSwitchOn(), c.SwitchOn);
        rewind.Paused(a, 100);
        now += c.Pause;
        EXPECT_EQ(rewind.Resuming(c.File, c.At), c.Rewind) << c.Name;
        // Asked again with the file and place of the pause. The answer is 0 also where the first
        // question got 0, so a refused rewind is not saved up for later.
        EXPECT_EQ(rewind.Resuming(a, 100), 0) << c.Name << ": the pause is used once";
    }
    // The last case switched it off. Left like that, the 0 after Forget would prove nothing.
    SetSmartRewindSwitch(true);
    rewind.Paused(a, 100);
    rewind.Forget();
    now += 1h;
    EXPECT_EQ(rewind.Resuming(a, 100), 0) << "forgotten";
    // The switch is kept in this file, so removing it shows the default.
    QFile::remove(dir.path() + QStringLiteral("/mp3.conf"));
    EXPECT_TRUE(SmartRewindSwitchOn()) << "on unless turned off";
}

} // namespace
