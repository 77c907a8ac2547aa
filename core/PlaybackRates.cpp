/*
 * Keeps the rate as decimal text with two places, and on reading returns the kPlaybackRates entry
 * within 1e-6 of the stored number, not the parsed number itself.
 */
#include "core/PlaybackRates.h"

#include "base/DecimalText.h"
#include "platform/Registry.h"

#include <cmath>
#include <optional>
#include <string>

double SavedRate() {
    const std::string text = ReadListenerChoice(TListenerChoice::Rate, "");
    const std::optional<double> value = DecimalNumber(text);
    if (!value)
        return kNormalRate;
    for (const double rate : kPlaybackRates)
        if (std::abs(rate - *value) < 1e-6)
            return rate;
    return kNormalRate;
}

void SaveRate(double rate) {
    WriteListenerChoice(TListenerChoice::Rate, DecimalText(rate, 2));
}
