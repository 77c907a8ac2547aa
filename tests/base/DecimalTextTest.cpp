// Decimal numbers of the player's files: a point is written, a point or the
// comma of a decimal-comma locale is read, anything else is no number.
#include "base/DecimalText.h"
#include "tests/common/LocaleGuard.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// Checks both directions of the decimal conversion: parsing with DecimalNumber, where text that is
// not wholly one number gives nullopt, and writing with DecimalText while a decimal-comma locale
// is in force.
TEST(DecimalText, ReadsAPointOrOneCommaAndNothingElse) {
    struct TCase {
        const char* Text;
        std::optional<double> Expected;
    };
    const TCase cases[] = {
        {"12.50", 12.5},         {"12,50", 12.5},         {"3", 3},
        {"-1.00", -1},           {"0,75", 0.75},          {"", std::nullopt},
        {"1,2,3", std::nullopt}, {"1.2,3", std::nullopt}, {"12.5x", std::nullopt},
        {"x", std::nullopt},     {"inf", std::nullopt},   {"nan", std::nullopt},
        {",", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DecimalNumber(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(DecimalText, WritesAPointUnderALocaleWithADecimalComma) {
    const TLocaleGuard russian("ru_RU.UTF-8");
    if (!russian.Failure().empty())
        GTEST_SKIP() << "no Russian locale to try: " << russian.Failure();
    // Under a locale with a point, a plain printf would pass every case below, so the test stops
    // here unless the comma is really in force.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale this guards against";
    struct TCase {
        double Value;
        int Decimals;
        const char* Expected;
    };
    // The last digit is rounded: 125.456 gives 125.46, and 0.754 with no decimals gives "1"
    // without a point.
    const TCase cases[] = {{12.5, 2, "12.50"}, {125.456, 2, "125.46"}, {3, 2, "3.00"},
                           {1.5, 1, "1.5"},    {-1, 2, "-1.00"},       {0.754, 0, "1"}};
    for (const TCase& c : cases)
        EXPECT_EQ(DecimalText(c.Value, c.Decimals), c.Expected) << c.Value;
}

} // namespace
