#pragma once
// Decimal numbers in the player's own files. The application object sets the
// C library's locale from the desktop, so printf and strtod would write and
// read "12,50" under a locale with a decimal comma and "12.50" elsewhere:
// a file written under one locale would not read back under another. These
// always write a point, and read a point or the comma an earlier release
// wrote under such a locale.
#include <optional>
#include <string>
#include <string_view>

// The value with a point and `decimals` digits after it ("12.50").
std::string DecimalText(double value, int decimals);
// The whole text as a finite number ("12.50", "12,50", "3", "-1"); none for
// anything else: an empty text, text after the number, a point and a comma,
// "inf".
std::optional<double> DecimalNumber(std::string_view text);
