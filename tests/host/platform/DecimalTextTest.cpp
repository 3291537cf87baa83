/*
 * Checks how whole numbers are written as digits and how a mantissa with a power of ten is written
 * out without an exponent.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The last row is the largest 64-bit value, whose twenty digits must all fit.
TEST(DecimalTextTest, WritesEveryDigitWithoutPadding) {
    const struct {
        std::uint64_t value;
        const wchar_t* digits;
    } cases[] = {
        {0, L"0"},
        {7, L"7"},
        {10, L"10"},
        {2013, L"2013"},
        {1000000000000000000, L"1000000000000000000"},
        {std::numeric_limits<std::uint64_t>::max(), L"18446744073709551615"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DecimalDigits(c.value), c.digits) << c.value;
}

// The value is mantissa times ten to the exponent. Trailing zeros of the fraction are dropped, so
// 40 and -3 give 0.04, and zero stays "0" with any exponent listed.
TEST(DecimalTextTest, WritesTheNumberInFull) {
    const struct {
        std::uint64_t mantissa;
        int exponent;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {5, -1, L".", L"0.5"},      {2, 0, L".", L"2"},           {1, 3, L".", L"1000"},
        {0, 3, L".", L"0"},         {0, -3, L".", L"0"},          {40, -3, L".", L"0.04"},
        {1500, -3, L".", L"1.5"},   {12345, -2, L",", L"123,45"}, {26667, -4, L" dec ", L"2 dec 6667"},
        {1824, -1, L".", L"182.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mantissa << "e" << c.exponent);
        EXPECT_EQ(platform::DecimalText(c.mantissa, c.exponent, c.decimalSymbol), c.expected);
    }
}

}  // namespace
