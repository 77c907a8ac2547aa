#include "playback/SegmentEnd.h"

#include "playback/ClockText.h"

#include <algorithm>
#include <cmath>

namespace {
// The recording's time past the moment at which the shot looks: it covers a
// position read a few samples short of the moment.
constexpr double kLateSeconds = 0.005;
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
