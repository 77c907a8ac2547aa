/*
 * Formats whole seconds, or minutes with seconds, as clock text through one padding helper, and
 * rounds fractional values to whole numbers.
 */
#include "playback/ClockText.h"

#include <cmath>

namespace {
QString TwoDigits(int64_t value) {
    QString text = QString::number(value);
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString JoinFields(int64_t hours, int64_t minutes, int64_t seconds) {
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes) + QLatin1Char(':') +
           TwoDigits(seconds);
}
} // namespace

QString ClockText(int64_t n) {
    // 3725 is 62 whole minutes, so 1 hour and 2 minutes, with 5 seconds over.
    return JoinFields((n / 60) / 60, (n / 60) % 60, n % 60);
}

QString PositionText(int64_t minutes, int64_t seconds) {
    // Seconds are not carried into minutes: 125 and 7 give "02:05:07".
    return JoinFields(minutes / 60, minutes % 60, seconds);
}

int64_t RoundHalfEven(double value) {
    // A NaN or infinity has no integer to cast to.
    if (!std::isfinite(value))
        return 0;
    // The default rounding mode of the floating-point unit sends ties to even.
    return static_cast<int64_t>(std::nearbyint(value));
}

QString LeftClockText(int64_t n) {
    return QLatin1Char('-') + ClockText(n);
}
