#include "playback/SegmentEnd.h"

#include "playback/ClockText.h"

#include <algorithm>
#include <cmath>

namespace {
// The recording's time past the moment at which the shot looks: it covers a
// position read a few samples short of the moment.
constexpr double kLateSeconds = 0.005;
// A chapter's end counts as reached this close before it: a position is
// read to the sample, a timer wakes to the millisecond.
constexpr double kExactSlack = 0.0005;
} // namespace

bool SegmentEndReached(double endPos, double position, bool armed) {
    return armed && endPos != 0 && double(RoundHalfEven(position)) >= endPos;
}

int MillisecondsToSegmentEnd(double endPos, double position, double rate) {
    if (SegmentEndReached(endPos, position, true) || !(rate > 0))
        return 0;
    // The first whole second at or past the end position is reached half a
    // second before it, where the nearest second becomes it.
    const double moment = std::ceil(endPos) - 0.5;
    const double seconds = (moment - position) / rate + kLateSeconds;
    return int(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1e9));
}

bool ExactSegmentEndReached(double endPos, double position) {
    return endPos > 0 && position >= endPos - kExactSlack;
}

int MillisecondsToExactSegmentEnd(double endPos, double position, double rate) {
    if (ExactSegmentEndReached(endPos, position) || !(rate > 0))
        return 0;
    const double seconds = (endPos - position) / rate;
    return int(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1e9));
}
