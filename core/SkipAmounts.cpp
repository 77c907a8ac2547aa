/*
 * Matches skip lengths against the fixed table of choices and keeps the chosen ones as text.
 * Reading goes through Offered, so a saved value outside the table is replaced by the default.
 */
#include "core/SkipAmounts.h"

#include "base/DecimalText.h"
#include "platform/Registry.h"

#include <cmath>
#include <optional>
#include <string>

namespace {
// The offered choice of `seconds`; null for an amount not offered.
const TSkipChoiceItem* FindChoice(double seconds) {
    // The amounts are compared with a small tolerance, as they are floating-point numbers.
    for (const TSkipChoiceItem& c : kSkipChoices)
        if (std::abs(c.Seconds - seconds) < 1e-6)
            return &c;
    return nullptr;
}

// Returns the table's own number, not the parsed one: "10.0000001" gives exactly 10, "12" gives
// def.
double Offered(TListenerChoice choice, double def) {
    const std::optional<double> value = DecimalNumber(ReadListenerChoice(choice, ""));
    const TSkipChoiceItem* offered = value ? FindChoice(*value) : nullptr;
    return offered ? offered->Seconds : def;
}
} // namespace

const char* SkipCaption(double seconds) {
    const TSkipChoiceItem* offered = FindChoice(seconds);
    return offered ? offered->Caption : nullptr;
}

TSkipAmounts SavedSkipAmounts() {
    return {Offered(TListenerChoice::ShortSkip, kDefaultShortSkipSeconds),
            Offered(TListenerChoice::LongSkip, kDefaultLongSkipSeconds)};
}

void SaveShortSkip(double seconds) {
    // No decimals are needed, as the offered amounts are whole seconds.
    WriteListenerChoice(TListenerChoice::ShortSkip, DecimalText(seconds, 0));
}

void SaveLongSkip(double seconds) {
    WriteListenerChoice(TListenerChoice::LongSkip, DecimalText(seconds, 0));
}
