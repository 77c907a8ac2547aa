#pragma once
// The gauge's arithmetic, in extended precision as the drawing needs it.
#include <cstdint>
#include <string>

// 0 when range is 0, else trunc(x * 100 / range).
int PercentOfRange(int64_t x, int64_t range);
// trunc(size * (percent * 0.01)), the product percent * 0.01 first.
int ScaleByPercent(int percent, int size);
// "Value must be between %d and %d" filled in.
std::string RangeErrorText(int64_t low, int64_t high);
