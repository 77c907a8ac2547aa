/*
 * Checks the whole-number arithmetic behind the gauge: both conversions drop the fraction, so 99 %
 * of 4 is 3.
 */
#include "controls/GaugeMath.h"

#include <gtest/gtest.h>

TEST(GaugeMath, PercentOfRange) {
    struct Case {
        // 64-bit operands, because the widest range, 4294967295, times 100 no longer fits in 32
        // bits. An empty range gives 0, not a division by zero.
        int64_t x, range;
        int percent;
    } cases[] = {
        {0, 0, 0},   {5, 0, 0},       {5, 600, 0},
        {6, 600, 1}, {600, 600, 100}, {1, 3, 33},
        {2, 3, 66},  {599, 600, 99},  {4294967294LL, 4294967295LL, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentOfRange(c.x, c.range), c.percent) << c.x << " of " << c.range;
}

TEST(GaugeMath, ScaleByPercent) {
    struct Case {
        int percent, size, scaled;
    } cases[] = {
        {0, 261, 0}, {50, 261, 130}, {100, 261, 261}, {1, 261, 2},
        {99, 4, 3},  {100, 4, 4},    {33, 100, 33},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleByPercent(c.percent, c.size), c.scaled) << c.percent << "% of " << c.size;
}

TEST(GaugeMath, RangeErrorText) {
    EXPECT_EQ(RangeErrorText(1, 2147483647), "Value must be between 1 and 2147483647");
    EXPECT_EQ(RangeErrorText(-2147483647, 99), "Value must be between -2147483647 and 99");
}
