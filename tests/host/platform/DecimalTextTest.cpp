#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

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

}  // namespace
