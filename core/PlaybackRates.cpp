/*
 * Keeps the chosen rate as two-decimal text and maps it back to a constant of the offered table
 * when read.
 */
#include "core/PlaybackRates.h"

#include "platform/IniFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr const char* kListenerFile = "mp3.conf"; // in the settings directory
constexpr const char* kListenerGroup = "Player";
constexpr const char* kRateKey = "Rate";
} // namespace

double SavedRate() {
    const std::string text = TIniFile(kListenerFile).ReadString(kListenerGroup, kRateKey, "");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" ends early and gives the normal
    // rate.
    if (text.empty() || end != text.c_str() + text.size())
        return kNormalRate;
    // Returns the table's constant, not the parsed number, so callers can compare rates with ==.
    for (const double rate : kPlaybackRates)
        if (std::abs(rate - value) < 1e-6)
            return rate;
    return kNormalRate;
}

void SaveRate(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", rate);
    TIniFile(kListenerFile).WriteString(kListenerGroup, kRateKey, text);
}
