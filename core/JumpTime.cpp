/*
 * Reads typed text as seconds and checks seconds against the bounds of a track. ParseJumpTime
 * trims the text and splits it at the colons; a single field goes to Minutes, two or three are
 * read as clock fields. A refusal is an empty optional, not a corrected value.
 */
#include "core/JumpTime.h"

#include "base/DecimalText.h"

#include <string_view>
#include <vector>

namespace {
constexpr size_t kMaxDigits = 6;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool AllDigits(std::string_view field) {
    if (field.empty() || field.size() > kMaxDigits)
        return false;
    for (const char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

double Whole(std::string_view field) {
    double value = 0;
    for (const char c : field)
        value = value * 10 + (c - '0');
    return value;
}

// Minutes alone: digits with at most one point or comma among them.
std::optional<double> Minutes(std::string_view text) {
    // Counting first turns away signs, exponents and inner spaces before DecimalNumber sees them.
    // The digits on both sides of the mark count together; "2,5" gives 2.5 * 60 = 150.
    size_t digits = 0;
    size_t marks = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' || c == ',')
            ++marks;
        else
            return std::nullopt;
    }
    if (digits == 0 || digits > kMaxDigits || marks > 1)
        return std::nullopt;
    const std::optional<double> minutes = DecimalNumber(text);
    if (!minutes || *minutes < 0)
        return std::nullopt;
    return *minutes * 60;
}
} // namespace

std::optional<double> ParseJumpTime(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        const size_t colon = text.find(':', from);
        // An empty field is kept, so "1:" becomes "1" and "", and AllDigits then refuses it.
        fields.push_back(text.substr(from, colon == std::string_view::npos ? colon : colon - from));
        if (colon == std::string_view::npos)
            break;
        from = colon + 1;
    }
    if (fields.size() == 1)
        return Minutes(text);
    if (fields.size() > 3)
        return std::nullopt;
    for (const std::string_view field : fields)
        if (!AllDigits(field))
            return std::nullopt;
    // Below the first field each is at most two digits and under 60.
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i].size() > 2 || Whole(fields[i]) >= 60)
            return std::nullopt;
    double seconds = 0;
    // Each step moves the sum up one unit: "1:02:03" goes 1, 62, 3723. "75:30" gives 4530, as the
    // first field has no bound of 60.
    for (const std::string_view field : fields)
        seconds = seconds * 60 + Whole(field);
    return seconds;
}

std::optional<double> JumpPlace(double seconds, double first, double last) {
    // Both ends belong to the track: from 10 to 70, 70 is taken and 70.5 refused.
    if (seconds < first)
        return std::nullopt;
    if (last > first && seconds > last)
        return std::nullopt;
    return seconds;
}
