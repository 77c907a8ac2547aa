#include "core/SkipAmounts.h"

#include "base/DecimalText.h"
#include "platform/Registry.h"

#include <cmath>
#include <optional>
#include <string>

namespace {
double Offered(TListenerChoice choice, double def) {
    const std::optional<double> value = DecimalNumber(ReadListenerChoice(choice, ""));
    if (!value)
        return def;
    for (const TSkipChoiceItem& c : kSkipChoices)
        if (std::abs(c.Seconds - *value) < 1e-6)
            return c.Seconds;
    return def;
}
} // namespace

const char* SkipCaption(double seconds) {
    for (const TSkipChoiceItem& c : kSkipChoices)
        if (std::abs(c.Seconds - seconds) < 1e-6)
            return c.Caption;
    return nullptr;
}

TSkipAmounts SavedSkipAmounts() {
    return {Offered(TListenerChoice::ShortSkip, kDefaultShortSkipSeconds),
            Offered(TListenerChoice::LongSkip, kDefaultLongSkipSeconds)};
}

void SaveShortSkip(double seconds) {
    WriteListenerChoice(TListenerChoice::ShortSkip, DecimalText(seconds, 0));
}

void SaveLongSkip(double seconds) {
    WriteListenerChoice(TListenerChoice::LongSkip, DecimalText(seconds, 0));
}
