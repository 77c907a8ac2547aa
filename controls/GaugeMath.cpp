/*
 * Turns a value into a whole percentage and a percentage into a length, both cut towards zero, and
 * words the range error.
 */
#include "controls/GaugeMath.h"

#include <cmath>
#include <cstdio>

int PercentOfRange(int64_t x, int64_t range) {
    if (range == 0)
        return 0;
    // Widened before the multiplication, so x * 100 cannot overflow int64_t; 2 of 3 gives 66.
    const long double percent =
        static_cast<long double>(x) * 100.0L / static_cast<long double>(range);
    return static_cast<int>(std::trunc(percent));
}

int ScaleByPercent(int percent, int size) {
    const long double factor = static_cast<long double>(percent) * 0.01L;
    return static_cast<int>(std::trunc(static_cast<long double>(size) * factor));
}

std::string RangeErrorText(int64_t low, int64_t high) {
    char text[80];
    std::snprintf(text, sizeof text, "Value must be between %lld and %lld",
                  static_cast<long long>(low), static_cast<long long>(high));
    return text;
}
