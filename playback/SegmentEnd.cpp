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

int32_t OtherChapterAt(const std::vector<TTrackRecord>& tracks, int32_t current, double position) {
    if (current < 0 || size_t(current) >= tracks.size())
        return -1;
    const std::string& file = tracks[size_t(current)].MediaPath;
    auto holds = [position](const TTrackRecord& t) {
        return position >= t.StartPos - kExactSlack && (t.EndPos <= 0 || position < t.EndPos);
    };
    if (holds(tracks[size_t(current)]))
        return -1;
    for (int32_t step : {-1, 1})
        for (int32_t i = current + step;
             i >= 0 && size_t(i) < tracks.size() && tracks[size_t(i)].MediaPath == file; i += step)
            if (holds(tracks[size_t(i)]))
                return i;
    return -1;
}
