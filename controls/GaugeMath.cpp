#include "controls/GaugeMath.h"

#include <cmath>
#include <cstdio>

int PercentOfRange(int64_t x, int64_t range) {
    if (range == 0)
        return 0;
    const long double percent =
        static_cast<long double>(x) * 100.0L / static_cast<long double>(range);
    return static_cast<int>(std::trunc(percent));
}

int ScaleByPercent(int percent, int size) {
    const long double factor = static_cast<long double>(percent) * 0.01L;
    return static_cast<int>(std::trunc(static_cast<long double>(size) * factor));
}

std::string RangeErrorText(int32_t low, int32_t high) {
    char text[64];
    std::snprintf(text, sizeof text, "Value must be between %d and %d", static_cast<int>(low),
                  static_cast<int>(high));
    return text;
}
