/*
 * Converts between slider value, attenuation and linear gain, and lays out the meter's lines,
 * keeping no state.
 */
#include "playback/VolumeMath.h"

#include <cmath>

int32_t AttenuationForSlider(long double x) {
    // Slider 3 gives 10^1, so -10; slider 0 gives 10^4, so -10000, which is silence.
    const long double magnitude = std::pow(10.0L, 4.0L - x);
    return -static_cast<int32_t>(std::trunc(magnitude));
}

long double SliderForAttenuation(int32_t attenuation) {
    const long double v = std::fabs(static_cast<long double>(attenuation));
    if (v == 0)
        return 4.0L;
    return 4.0L - std::log10(v);
}

double LinearGainForAttenuation(int32_t attenuation) {
    if (attenuation <= -10000)
        return 0.0;
    if (attenuation >= 0)
        return 1.0;
    // -2000 is -20 dB, a gain of 0.1.
    return std::pow(10.0, attenuation / 2000.0);
}

TMeterLine MeterLine(long double level, int i) {
    TMeterLine line{};
    const int g = static_cast<int>(std::trunc(level * 20 * i / 24));
    line.Lit = i <= static_cast<int>(std::trunc(level * 6));
    line.Red = 0;
    line.Green = line.Lit ? ((g + 90) % 256 + 256) % 256 : 50;
    line.Blue = line.Lit ? 70 : 50;
    line.DotX = 218;
    line.DotY = 62 - 2 * i;
    line.FromX = 220;
    line.FromY = 60 - 2 * i;
    line.ToX = 228 + static_cast<int>(std::trunc(std::pow(1.17L, static_cast<long double>(i))));
    line.ToY = 62 - 2 * i;
    return line;
}
