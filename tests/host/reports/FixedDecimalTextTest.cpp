/*
 * Pins the printing of a scaled integer as a decimal number, with its digits kept exactly and no
 * rounding.
 */
#include <gtest/gtest.h>

#include <limits>

#include "reports/FixedDecimalText.h"

namespace {

TEST(FixedDecimalTextTest, KeepsEveryDecimalOfTheInteger) {
    // Small values are padded with zeros up to the point: 5 with 3 decimals is 0.005. With 0
    // decimals the symbol goes too. The lowest 64-bit value has no positive counterpart in its own
    // type, so negating it as a signed number would overflow.
    const struct {
        std::int64_t units;
        int decimals;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {1234567, 3, L".", L"1234.567"},
        {0, 3, L".", L"0.000"},
        {5, 3, L".", L"0.005"},
        {1000, 3, L",", L"1,000"},
        {18, 1, L",", L"1,8"},
        {42, 0, L".", L"42"},
        {-1500, 3, L".", L"-1.500"},
        {std::numeric_limits<std::int64_t>::min(), 3, L".", L"-9223372036854775.808"},
        {std::numeric_limits<std::int64_t>::max(), 18, L".", L"9.223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " with " << c.decimals << " decimals");
        EXPECT_EQ(reports::FixedDecimalText(c.units, c.decimals, c.decimalSymbol), c.expected);
    }
}

}  // namespace
