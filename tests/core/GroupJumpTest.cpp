// The jump to a time of the group, counted over its checked tracks.
#include "core/GroupJump.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The checked lengths add up to 100 + 60 + 40 = 200. Time 130 lies 30 s into track 12, and as that
// segment begins at 300 in its file, the position is 330.
TEST(GroupJumpTest, TimeOfTheGroupToATrackAndItsPlace) {
    // Track 10: 100 s; 11: unchecked, 50 s; 12: a segment 300..360 of its
    // file; 13: 40 s.
    const std::vector<TGroupSpan> group = {
        {10, true, 0, 100.0}, {11, false, 0, 50.0}, {12, true, 300, 60.0}, {13, true, 0, 40.0}};
    using J = TGroupJump;
    struct TCase {
        double Seconds;
        J::TOutcome Outcome;
        int32_t Track;
        double Position;
    } cases[] = {
        {0, J::Found, 10, 0},       {99.5, J::Found, 10, 99.5},
        {100, J::Found, 12, 300}, // a border: the later track's start; 11 does not count
        {130, J::Found, 12, 330}, // in the segment: its file's time
        {160, J::Found, 13, 0},     {199, J::Found, 13, 39},
        {200, J::Found, 13, 40}, // the group's very end
        {200.5, J::PastEnd, -1, 0}, {5000, J::PastEnd, -1, 0},
    };
    for (const TCase& c : cases) {
        const TGroupJump jump = GroupJumpPlace(c.Seconds, group);
        EXPECT_EQ(jump.Outcome, c.Outcome) << c.Seconds;
        // Track and position are compared only for a place that was found; past the end the jump
        // gives the group's total instead.
        if (c.Outcome == J::Found) {
            EXPECT_EQ(jump.Place.Track, c.Track) << c.Seconds;
            EXPECT_DOUBLE_EQ(jump.Place.Position, c.Position) << c.Seconds;
        } else {
            EXPECT_DOUBLE_EQ(jump.Total, 200) << c.Seconds;
        }
    }
}

// The count walks from the front and stops at the first checked track without a length. 59 ends
// inside track 0, before that matters; 60 is the border, which belongs to track 1, so it already
// fails.
TEST(GroupJumpTest, AnUnknownLengthMattersOnlyWhereTheCountNeedsIt) {
    const std::vector<TGroupSpan> group = {
        {0, true, 0, 60.0}, {1, true, 0, std::nullopt}, {2, true, 0, 30.0}};
    const TGroupJump before = GroupJumpPlace(59, group);
    EXPECT_EQ(before.Outcome, TGroupJump::Found);
    EXPECT_EQ(before.Place.Track, 0);
    for (const double seconds : {60.0, 61.0, 500.0}) {
        const TGroupJump jump = GroupJumpPlace(seconds, group);
        EXPECT_EQ(jump.Outcome, TGroupJump::LengthUnknown) << seconds;
        EXPECT_EQ(jump.UnknownTrack, 1) << seconds;
    }
    // Unchecked, its length is not needed.
    std::vector<TGroupSpan> unchecked = group;
    unchecked[1].Checked = false;
    // With track 1 out of the count, track 2 starts at 60, and 61 is its first second.
    const TGroupJump jump = GroupJumpPlace(61, unchecked);
    EXPECT_EQ(jump.Outcome, TGroupJump::Found);
    EXPECT_EQ(jump.Place.Track, 2);
    EXPECT_DOUBLE_EQ(jump.Place.Position, 1);
}

// Even time 0 finds no place if the group is empty or has only unchecked tracks.
TEST(GroupJumpTest, NoCheckedTrackNoPlace) {
    EXPECT_EQ(GroupJumpPlace(0, {}).Outcome, TGroupJump::NoTracks);
    EXPECT_EQ(GroupJumpPlace(0, {{4, false, 0, 10.0}}).Outcome, TGroupJump::NoTracks);
}

// The length is end minus start, and it is given only if that is a finite, positive number. The
// others come back empty, which GroupJumpPlace then treats as an unknown length.
TEST(GroupJumpTest, ASegmentsLengthComesFromItsEnd) {
    EXPECT_EQ(SegmentLength(100, 160), 60.0);
    EXPECT_EQ(SegmentLength(0, 45.5), 45.5);
    EXPECT_FALSE(SegmentLength(100, 0)) << "to the file's end: the file's length is needed";
    EXPECT_FALSE(SegmentLength(100, 90)) << "backwards";
    EXPECT_FALSE(SegmentLength(std::nan(""), 90)) << "a garbled catalog's start";
    EXPECT_FALSE(SegmentLength(0, std::numeric_limits<double>::infinity()));
}
} // namespace
