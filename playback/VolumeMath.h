#pragma once
// The volume arithmetic of the slider, the volume control and the meter, in
// extended precision. The player's volume is an attenuation in hundredths of
// a decibel: 0 is loudest, -10000 is silence.
#include <cstdint>

inline constexpr long double kVolumeStep = 0.1L;

// Attenuation for slider value x (0 ... 4): -trunc(10^(4 - x)).
int32_t AttenuationForSlider(long double x);
// Slider value for an attenuation: 4 - log10(|v|); 0 (log of zero) gives the
// top of the slider, 4.
long double SliderForAttenuation(int32_t attenuation);
// The linear gain of the audio output for an attenuation: decibels = v / 100;
// -10000 and below are silence.
double LinearGainForAttenuation(int32_t attenuation);

// The volume meter: 25 short lines stacked two pixels apart.
inline constexpr int kMeterLines = 25;
struct TMeterLine {
    int DotX, DotY;   // the single pixel left of the line
    int FromX, FromY; // the line's start, drawn
    int ToX, ToY;     // its end, not drawn
    bool Lit;
    int Red, Green, Blue;
};
// Line i (0 ... 24) of the meter for the level (the slider value).
TMeterLine MeterLine(long double level, int i);
