#include "core/PlaybackRates.h"

#include "platform/Registry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

double SavedRate() {
    const std::string text = ReadListenerChoice(TListenerChoice::Rate, "");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        return kNormalRate;
    for (const double rate : kPlaybackRates)
        if (std::abs(rate - value) < 1e-6)
            return rate;
    return kNormalRate;
}

void SaveRate(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", rate);
    WriteListenerChoice(TListenerChoice::Rate, text);
}
