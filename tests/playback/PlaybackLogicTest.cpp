// The arithmetic of the output window and the volume controls.
#include "playback/ClockText.h"
#include "playback/PassageLoop.h"
#include "playback/PictureFit.h"
#include "playback/SegmentEnd.h"
#include "playback/VolumeMath.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Checks the player's plain calculations without a window or a player, mostly by walking tables of
// inputs and literal expected results. Related functions are also held against each other: a
// computed wait is turned back into a position that the matching end test must accept, and an
// attenuation goes to a slider value and back. Rounding matters throughout: ties go to the even
// second, waits must not fall short of the end, and attenuations and centred positions are cut
// toward zero. The passage loop is the one piece with state, so its cases feed in a series of
// presses and compare the step reported for each.
TEST(ClockText, WritesHoursMinutesSecondsTwoDigitsAtLeast) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},     {9, "00:00:09"},       {60, "00:01:00"},   {3725, "01:02:05"},
        {86399, "23:59:59"}, {360000, "100:00:00"}, {36000, "10:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ClockText(seconds), QString::fromUtf8(text)) << seconds;
}

// PositionText takes whole minutes and the seconds left over, and must carry 60 minutes into an
// hour. The loop ties it to ClockText: 3725 splits into 62 and 5, and both must write 01:02:05.
TEST(ClockText, PositionTextSplitsMinutesIntoHours) {
    EXPECT_EQ(PositionText(62, 5), QStringLiteral("01:02:05"));
    EXPECT_EQ(PositionText(0, 7), QStringLiteral("00:00:07"));
    for (int64_t n : {0, 59, 61, 3599, 3725, 100000})
        EXPECT_EQ(PositionText(n / 60, n % 60), ClockText(n)) << n;
}

// The halves in the table are exact in binary, so they are true ties: 58.5 goes down to 58 while
// 59.5 goes up to 60, which also carries into the minute.
TEST(ClockText, DurationsRoundToTheNearestSecondTiesToEven) {
    const std::pair<double, const char*> cases[] = {
        {59.5, "00:01:00"}, {58.5, "00:00:58"}, {3725.0, "01:02:05"}, {0.4, "00:00:00"},
        {0.5, "00:00:00"},  {1.5, "00:00:02"},  {2.5, "00:00:02"},    {119.51, "00:02:00"}};
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(ClockText(RoundHalfEven(duration)), QString::fromUtf8(text)) << duration;
}

TEST(SegmentEnd, TheShotFallsWhereTheNearestSecondFirstReachesTheEnd) {
    struct TCase {
        // For an end of 3 from 2.0 at rate 1.75, the tie at 2.5 is half a second of recording
        // away, so 0.5 / 1.75 gives 286 ms. An end of 3.2 is first reached by the whole second 4,
        // so from 1.0 at 1.25 the wait runs to 3.5: 2.5 / 1.25 = 2000 ms.
        double EndPos, Position, Rate;
        int Ms; // the shot's wait, give or take the few ms it is set late
    };
    // An even end is reached at its tie (3.5 gives 4), an odd one just past
    // it (2.5 gives 2); a fractional end at the next whole second's tie.
    const TCase cases[] = {
        {4, 2.0, 1.0, 1500}, {4, 2.0, 2.0, 750},  {4, 2.0, 0.75, 2000},
        {3, 2.0, 1.0, 500},  {3, 2.0, 1.75, 286}, {3.2, 1.0, 1.25, 2000},
        {4, 3.5, 2.0, 0},    {4, 9.0, 1.5, 0},    {3, 2.5, 1.0, 0},
    };
    for (const TCase& c : cases) {
        const int ms = MillisecondsToSegmentEnd(c.EndPos, c.Position, c.Rate);
        EXPECT_GE(ms, c.Ms) << c.EndPos << " " << c.Position << " " << c.Rate;
        EXPECT_LE(ms, c.Ms + 10) << c.EndPos << " " << c.Position << " " << c.Rate;
        // Played on for that long, the end is reached; much earlier, not.
        const double then = c.Position + ms / 1000.0 * c.Rate;
        // The case of end 3 at 2.5 shows why the wait may exceed its nominal value: 2.5 still
        // rounds to 2, so a wait of exactly 0 would fail here.
        EXPECT_TRUE(SegmentEndReached(c.EndPos, then, true)) << then;
        // The wait is at most 10 ms late, so going back 20 ms of playing lands before the tie.
        // With a nominal wait of 0 the position may lie far past the end already, as 9.0 does for
        // an end of 4, and stepping back proves nothing.
        if (c.Ms > 0) {
            EXPECT_FALSE(SegmentEndReached(c.EndPos, then - 0.02 * c.Rate, true)) << then;
        }
    }
    // Not armed, or no end position: the track plays on.
    EXPECT_FALSE(SegmentEndReached(4, 9.0, false));
    EXPECT_FALSE(SegmentEndReached(0, 9.0, true));
}

// A folder's chapter ends at its end to the millisecond, where a disc's
// segment would play on to the nearest second.
TEST(SegmentEnd, AChapterEndsAtItsExactEnd) {
    struct TCase {
        double EndPos, Position, Rate;
        int Ms;
    } const cases[] = {
        {2.4, 1.0, 1.0, 1400}, {2.4, 2.399, 1.0, 1}, {2.4, 2.4, 1.0, 0},
        {2.4, 3.0, 1.0, 0},    {2.4, 1.4, 2.0, 500}, {10.5, 10.0, 0.5, 1000},
    };
    for (const TCase& c : cases) {
        const int ms = MillisecondsToExactSegmentEnd(c.EndPos, c.Position, c.Rate);
        // No slack is allowed here, unlike for the nearest-second wait. Values such as 2.4 and
        // 2.399 have no exact binary form, so the result must come out right in spite of the
        // rounding error in their difference.
        EXPECT_EQ(ms, c.Ms) << c.EndPos << " " << c.Position << " " << c.Rate;
        const double then = c.Position + ms / 1000.0 * c.Rate;
        EXPECT_TRUE(ExactSegmentEndReached(c.EndPos, then)) << then;
    }
    EXPECT_FALSE(ExactSegmentEndReached(2.4, 2.398));
    // 2.45 rounds to 2, which is still below 2.4, so the nearest-second rule plays on where the
    // exact rule has ended.
    EXPECT_FALSE(SegmentEndReached(2.4, 2.45, true)) << "a disc's segment: to the nearest second";
    EXPECT_TRUE(ExactSegmentEndReached(2.4, 2.45));
    EXPECT_FALSE(ExactSegmentEndReached(0, 9.0)) << "the last chapter runs to the file's end";
    // A rate of zero would never reach the end and cannot be divided by; the wait is then 0.
    EXPECT_EQ(MillisecondsToExactSegmentEnd(2.4, 1.0, 0), 0);
}

// A position in another chapter of the playing file names that chapter; one
// in the playing chapter, or in another file's, names none.
TEST(SegmentEnd, ThePositionsChapterIsFoundAmongTheFilesChapters) {
    auto record = [](const char* file, double start, double end) {
        TTrackRecord r;
        r.MediaPath = file;
        r.StartPos = start;
        r.EndPos = end;
        return r;
    };
    // Records 1 to 3 share one file and cover 0 to 10, 10 to 25, and 25 onwards, since an end of 0
    // leaves the last one open. The first and last records are files of their own.
    const std::vector<TTrackRecord> tracks = {record("a.flac", 0, 0), record("b.m4b", 0, 10),
                                              record("b.m4b", 10, 25), record("b.m4b", 25, 0),
                                              record("c.mp3", 0, 0)};
    // A chapter includes its start and excludes its end: 10 belongs to record 2, and 25 already to
    // record 3. Position 3 with record 4 playing gives -1 although record 1 covers that time,
    // because the file differs. The current indexes -1 and 9 lie outside the five records and also
    // give -1.
    struct TCase {
        int32_t Current;
        double Position;
        int32_t Chapter;
    } const cases[] = {{1, 5, -1},  {1, 12, 2},    {1, 40, 3}, {3, 9.99, 1},
                       {2, 10, -1}, {2, 24.9, -1}, {2, 25, 3}, {0, 30, -1},
                       {4, 3, -1},  {-1, 3, -1},   {9, 3, -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(OtherChapterAt(tracks, c.Current, c.Position), c.Chapter)
            << c.Current << " " << c.Position;
}

TEST(VolumeMath, SliderValuesGiveTheTabledAttenuations) {
    // The values follow minus 10 to the power (4 - x), cut toward zero: 2.5 gives 31.6 and so -31,
    // and 3.9 gives 1.26 and so -1. The top therefore yields -1, not 0.
    const std::pair<long double, int32_t> cases[] = {
        {0.0L, -10000}, {0.5L, -3162}, {1.0L, -1000}, {1.5L, -316}, {2.0L, -100},
        {2.5L, -31},    {3.0L, -10},   {3.5L, -3},    {3.9L, -1},   {4.0L, -1}};
    for (const auto& [x, volume] : cases)
        EXPECT_EQ(AttenuationForSlider(x), volume) << double(x);
}

TEST(VolumeMath, AttenuationsGiveSliderValuesAndZeroShowsTheTop) {
    EXPECT_DOUBLE_EQ(double(SliderForAttenuation(-10000)), 0.0);
    EXPECT_DOUBLE_EQ(double(SliderForAttenuation(-100)), 2.0);
    EXPECT_DOUBLE_EQ(double(SliderForAttenuation(-1)), 4.0);
    // Zero has no logarithm, so it shares the top with -1. Writing that slider value back turns a
    // volume of 0 into -1.
    EXPECT_DOUBLE_EQ(double(SliderForAttenuation(0)), 4.0);
    // A round trip comes back equal or one unit smaller in magnitude.
    for (int32_t v = -10000; v <= -1; v += 7) {
        // The way back cuts toward zero, so a logarithm a hair off can turn -100 into -99, but
        // must not go further or grow in magnitude.
        const int32_t back = AttenuationForSlider(SliderForAttenuation(v));
        EXPECT_TRUE(back == v || back == v + 1) << v << " came back as " << back;
    }
}

TEST(VolumeMath, MeterLinesLightUpToSixTimesTheLevel) {
    const std::pair<long double, int> cases[] = {{0.0L, 1}, {2.0L, 13}, {4.0L, 25},
                                                 {0.1L, 1}, {1.0L, 7},  {3.9L, 24}};
    for (const auto& [level, lit] : cases) {
        int count = 0;
        for (int i = 0; i < kMeterLines; ++i)
            count += MeterLine(level, i).Lit ? 1 : 0;
        EXPECT_EQ(count, lit) << double(level);
        EXPECT_TRUE(MeterLine(level, 0).Lit);
    }
}

TEST(VolumeMath, MeterGeometryAndColours) {
    const int offsets[kMeterLines] = {1, 1, 1,  1,  1,  2,  2,  3,  3,  4,  4,  5, 6,
                                      7, 9, 10, 12, 14, 16, 19, 23, 27, 31, 37, 43};
    for (int i = 0; i < kMeterLines; ++i) {
        const TMeterLine line = MeterLine(4.0L, i);
        EXPECT_EQ(line.DotX, 218);
        EXPECT_EQ(line.DotY, 62 - 2 * i);
        EXPECT_EQ(line.FromX, 220);
        EXPECT_EQ(line.FromY, 60 - 2 * i);
        EXPECT_EQ(line.ToX, 228 + offsets[i]) << i;
        EXPECT_EQ(line.ToY, 62 - 2 * i);
    }
    // Lit green brightens from 90 with height and level; unlit is dark cyan.
    EXPECT_EQ(MeterLine(4.0L, 24).Green, 170);
    EXPECT_EQ(MeterLine(4.0L, 12).Green, 130);
    EXPECT_EQ(MeterLine(2.0L, 12).Green, 110);
    EXPECT_EQ(MeterLine(2.0L, 12).Blue, 70);
    // At level 2 the limit is 12, so 13 is the first dark line.
    const TMeterLine dark = MeterLine(2.0L, 13);
    EXPECT_FALSE(dark.Lit);
    EXPECT_EQ(dark.Red, 0);
    EXPECT_EQ(dark.Green, 50);
    EXPECT_EQ(dark.Blue, 50);
}

TEST(PictureFit, CentresThePictureOnTheScreen) {
    const TWindowBounds video = FitBounds(320, 240, 0, 0, 1024, 768);
    EXPECT_EQ(video.Left, 352);
    EXPECT_EQ(video.Top, 264);
    EXPECT_EQ(video.Right, 672);
    EXPECT_EQ(video.Bottom, 504);
    // A file without a picture gives an empty rectangle at the screen's centre, not one at the
    // origin.
    const TWindowBounds none = FitBounds(0, 0, 0, 0, 1024, 768);
    EXPECT_EQ(none.Left, 512);
    EXPECT_EQ(none.Top, 384);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Height(), 0);
    // Halves truncate toward zero, also for a picture larger than the screen.
    const TWindowBounds big = FitBounds(1025, 11, 2, 0, 1024, 768);
    // The third argument counts as extra width: (1024 - 1025 - 2) / 2 is -1.5, which becomes -1,
    // where rounding down would give -2.
    EXPECT_EQ(big.Left, -1);
    EXPECT_EQ(big.Top, 378);
}

} // namespace

namespace {

TEST(PassageLoop, PressesMarkAThenBThenClear) {
    using S = TPassageLoop::TStep;
    struct TCase {
        const char* Name;
        std::vector<double> Presses;
        std::vector<S> Steps;
        std::optional<double> A, B;
    };
    // An ignored press leaves A in place and keeps waiting for B: after 3.0, the press at 3.2 is
    // refused and 4.0 completes the passage. Pressing at the earlier place second still reports
    // MarkedB, with the two ends exchanged.
    const TCase cases[] = {
        {"A", {3.0}, {S::MarkedA}, 3.0, std::nullopt},
        {"A then B", {3.0, 7.5}, {S::MarkedA, S::MarkedB}, 3.0, 7.5},
        {"B before A swaps", {7.5, 3.0}, {S::MarkedA, S::MarkedB}, 3.0, 7.5},
        {"B too close is ignored", {3.0, 3.2, 4.0}, {S::MarkedA, S::Ignored, S::MarkedB}, 3.0, 4.0},
        {"a third press clears",
         {3.0, 7.5, 9.0},
         {S::MarkedA, S::MarkedB, S::Cleared},
         std::nullopt,
         std::nullopt},
        {"and a fourth marks A anew",
         {3.0, 7.5, 9.0, 1.0},
         {S::MarkedA, S::MarkedB, S::Cleared, S::MarkedA},
         1.0,
         std::nullopt},
    };
    for (const TCase& c : cases) {
        TPassageLoop loop;
        std::vector<S> steps;
        for (const double at : c.Presses)
            steps.push_back(loop.Press(at));
        EXPECT_EQ(steps, c.Steps) << c.Name;
        EXPECT_EQ(loop.A(), c.A) << c.Name;
        EXPECT_EQ(loop.B(), c.B) << c.Name;
        // The optionals count as true when they hold a value, whatever the value is, so the loop
        // runs exactly when both ends are set.
        EXPECT_EQ(loop.Looping(), c.A && c.B) << c.Name;
    }
    TPassageLoop loop;
    loop.Press(1);
    loop.Press(2);
    loop.Clear();
    EXPECT_FALSE(loop.A());
    EXPECT_FALSE(loop.Looping());
}

TEST(PassageLoop, TheShotIsSetForBAtTheRateAndTheLoopGoesBackOnlyNearB) {
    struct TCase {
        double B, Position, Rate;
        int Ms;
    };
    // Two seconds at 1.5 take 1333.3 ms and are rounded up to 1334, so that the shot does not fall
    // before B. Half a millisecond short of B already counts as there, and a rate of zero gives 0
    // instead of a division.
    const TCase shots[] = {{10, 8, 1, 2000},   {10, 8, 1.5, 1334}, {10, 8, 2, 1000},
                           {10, 9.9995, 1, 0}, {10, 10.2, 1, 0},   {10, 8, 0, 0}};
    for (const TCase& c : shots)
        EXPECT_EQ(MillisecondsToPassageEnd(c.B, c.Position, c.Rate), c.Ms)
            << c.B << " from " << c.Position << " at " << c.Rate;
    EXPECT_FALSE(PassageEndReached(10, 9.9));
    EXPECT_TRUE(PassageEndReached(10, 10.0));
    EXPECT_TRUE(PassageEndReached(10, 10.3)); // the shot a little late
    // The end test has an upper bound as well: 0.3 s past B still goes back, 4 s past it does not,
    // so a listener who seeks beyond the passage is not pulled back.
    EXPECT_FALSE(PassageEndReached(10, 14));  // sought past the passage
}

} // namespace
