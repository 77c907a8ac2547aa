#include "core/PlaybackRates.h"

#include "base/DecimalText.h"
#include "platform/IniFile.h"

#include <cmath>
#include <optional>
#include <string>

namespace {
constexpr const char* kListenerFile = "mp3.conf"; // in the settings directory
constexpr const char* kListenerGroup = "Player";
constexpr const char* kRateKey = "Rate";
} // namespace

double SavedRate() {
    const std::string text = TIniFile(kListenerFile).ReadString(kListenerGroup, kRateKey, "");
    const std::optional<double> value = DecimalNumber(text);
    if (!value)
        return kNormalRate;
    for (const double rate : kPlaybackRates)
        if (std::abs(rate - *value) < 1e-6)
            return rate;
    return kNormalRate;
}

void SaveRate(double rate) {
    TIniFile(kListenerFile).WriteString(kListenerGroup, kRateKey, DecimalText(rate, 2));
}
