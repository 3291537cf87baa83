/*
 * Pins the printing of milliseconds as seconds with at most eight significant digits, without
 * trailing zeros and with the caller's decimal symbol, which may be longer than one character.
 */
#include <gtest/gtest.h>

#include "reports/SecondsText.h"

namespace {

TEST(SecondsTextTest, GeneralFormatWithEightDigits) {
    // 123456785 ms has nine digits, so the last is rounded, a half away from zero: 123456.79.
    // 999999995 carries all the way to 1000000, where the point goes as well. The lowest value is
    // written as a difference because 2147483648 doesn't fit an int.
    const struct {
        std::int32_t milliseconds;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {0, L".", L"0"},
        {1, L".", L"0.001"},
        {40, L".", L"0.04"},
        {2500, L".", L"2.5"},
        {3000, L".", L"3"},
        {12345, L".", L"12.345"},
        {123456789, L".", L"123456.79"},
        {2147483647, L".", L"2147483.6"},
        {2500, L",", L"2,5"},
        {12345, L",", L"12,345"},
        {99999999, L".", L"99999.999"},
        {123456785, L".", L"123456.79"},
        {123456784, L".", L"123456.78"},
        {100000005, L".", L"100000.01"},
        {999999994, L".", L"999999.99"},
        {999999995, L".", L"1000000"},
        {-2500, L".", L"-2.5"},
        {-1, L",", L"-0,001"},
        {-2147483647 - 1, L".", L"-2147483.6"},
        {1500, L" dec ", L"1 dec 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.milliseconds << " ms");
        EXPECT_EQ(reports::SecondsText(c.milliseconds, c.decimalSymbol), c.expected);
    }
}

}  // namespace
