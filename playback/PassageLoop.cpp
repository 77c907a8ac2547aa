#include "playback/PassageLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// How far past B a position still counts as the shot's own arrival there:
// a timer a little late, a position read just after it. Further past, the
// listener sought beyond the passage.
constexpr double kPastEndSeconds = 1.0;
// Earlier than this before B the shot is set again rather than taken.
constexpr double kEarlySeconds = 0.002;
} // namespace

TPassageLoop::TStep TPassageLoop::Press(double position) {
    if (!A_) {
        A_ = position;
        return TStep::MarkedA;
    }
    if (!B_) {
        if (std::abs(position - *A_) < kShortestPassage)
            return TStep::Ignored;
        B_ = position;
        if (*B_ < *A_)
            std::swap(A_, B_);
        return TStep::MarkedB;
    }
    Clear();
    return TStep::Cleared;
}

bool PassageEndReached(double b, double position) {
    return position >= b - kEarlySeconds && position < b + kPastEndSeconds;
}

int MillisecondsToPassageEnd(double b, double position, double rate) {
    if (position >= b - kEarlySeconds || !(rate > 0))
        return 0;
    return int(std::clamp(std::ceil((b - position) / rate * 1000.0), 0.0, 1e9));
}
