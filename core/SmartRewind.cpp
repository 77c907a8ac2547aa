/*
 * Turns the length of a pause into the seconds to go back. A pause is stored with its file,
 * position and clock time; the next resume takes it out, checks that it is the same place and runs
 * the elapsed time through the curve. The switch is read at the resume, not at the pause.
 */
#include "core/SmartRewind.h"

#include "platform/Registry.h"

#include <cmath>

namespace {
// Pauses (seconds) and their rewinds, between which the rewind grows with the
// logarithm of the pause.
struct TPoint {
    double Pause;
    double Rewind;
};
constexpr TPoint kCurve[] = {{5, 0}, {60, 5}, {3600, 15}};

// A pause that ends where it began, give or take the engine's rounding.
constexpr double kSamePlace = 0.5;
} // namespace

double SmartRewindSeconds(std::chrono::milliseconds pause) {
    const double seconds = double(pause.count()) / 1000.0;
    if (seconds <= kCurve[0].Pause)
        return 0;
    for (size_t i = 1; i < std::size(kCurve); ++i) {
        const TPoint& a = kCurve[i - 1];
        const TPoint& b = kCurve[i];
        if (seconds < b.Pause) {
            // A pause of 600 s lies between 60 and 3600: the share is log 10 / log 60 = 0.56, and
            // 5 + 0.56 * 10 rounds to 11.
            const double share = std::log(seconds / a.Pause) / std::log(b.Pause / a.Pause);
            return std::round(a.Rewind + share * (b.Rewind - a.Rewind));
        }
    }
    return kCurve[std::size(kCurve) - 1].Rewind;
}

TSmartRewind::TSmartRewind() : Now_([] { return std::chrono::steady_clock::now(); }) {}

void TSmartRewind::Paused(const QString& file, double position) {
    Pause_ = TPause{file, position, Now_()};
}

double TSmartRewind::Resuming(const QString& file, double position) {
    const std::optional<TPause> pause = Pause_;
    // Cleared before the checks, so a resume that fails them uses the pause up too.
    Pause_.reset();
    if (!pause || pause->File != file || std::abs(pause->Position - position) > kSamePlace ||
        !SmartRewindSwitchOn())
        return 0;
    return SmartRewindSeconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(Now_() - pause->At));
}

bool SmartRewindSwitchOn() {
    return ReadListenerChoice(TListenerChoice::SmartRewind, "1") != "0";
}

void SetSmartRewindSwitch(bool on) {
    WriteListenerChoice(TListenerChoice::SmartRewind, on ? "1" : "0");
}
