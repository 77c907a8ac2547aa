/*
 * Turns numbers into text and back through std::to_chars and std::from_chars, which ignore the
 * locale, so both directions agree on the point.
 */
#include "base/DecimalText.h"

#include <charconv>
#include <cmath>

std::string DecimalText(double value, int decimals) {
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A value too long for the 64 characters in fixed notation, such as 1e300, gives "0".
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> DecimalNumber(std::string_view text) {
    std::string number(text);
    // One comma and no point: a number written under a locale with a decimal comma.
    if (const size_t comma = number.find(','); comma != std::string::npos &&
                                               number.find(',', comma + 1) == std::string::npos &&
                                               number.find('.') == std::string::npos)
        number[comma] = '.';
    double value = 0;
    const char* const last = number.data() + number.size();
    // "12,50" has become "12.50" by now; "1,2,3" keeps its commas, so reading stops early and `end
    // != last` refuses it.
    const auto [end, ec] = std::from_chars(number.data(), last, value);
    if (number.empty() || ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}
