#include <gtest/gtest.h>

#include <optional>

#include "reports/ComparisonVerdict.h"
#include "reports/PercentText.h"

namespace {

using timing::OffOnRatio;
using timing::RatioInterval;

TEST(ComparisonVerdictTest, PercentKeepsAtMostOneDecimal) {
    const struct {
        double fraction;
        const wchar_t* size;
        const wchar_t* signedText;
    } cases[] = {
        {0.08, L"8", L"+8"},         {0.079, L"7.9", L"+7.9"},   {-0.04, L"4", L"-4"},    {0.1234, L"12.3", L"+12.3"},
        {0.00049, L"0", L"0"},       {-0.0004, L"0", L"0"},      {0.0, L"0", L"0"},        {1.0, L"100", L"+100"},
        {-0.875, L"87.5", L"-87.5"}, {0.00051, L"0.1", L"+0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fraction);
        EXPECT_EQ(reports::PercentText(c.fraction, L"."), c.size);
        EXPECT_EQ(reports::SignedPercentText(c.fraction, L"."), c.signedText);
    }
    EXPECT_EQ(reports::SignedPercentText(-0.123, L","), L"-12,3");
}

TEST(ComparisonVerdictTest, NamesAStateOnlyWhenTheIntervalLiesOnItsSideOfOne) {
    const struct {
        const char* name;
        OffOnRatio ratio;
        const wchar_t* decimalSymbol;
        const wchar_t* ratioText;
        const wchar_t* verdict;
    } cases[] = {
        // 1 - r, 1 - hi, 1 - lo
        {"off faster", {0.92, RatioInterval{0.88, 0.97}}, L".",
         L"typical fade ratio 0.920 (95 % interval 0.880 to 0.970)",
         L"Aero Glass off was faster by 8 % (95 % interval 3 % to 12 %)"},
        // 1 - 1/1.25 = 0.2, 1 - 1/1.1 = 0.0909, 1 - 1/1.5 = 0.3333
        {"on faster, decimal comma", {1.25, RatioInterval{1.1, 1.5}}, L",",
         L"typical fade ratio 1,250 (95 % interval 1,100 to 1,500)",
         L"Aero Glass on was faster by 20 % (95 % interval 9,1 % to 33,3 %)"},
        {"no difference", {1.01, RatioInterval{0.96, 1.06}}, L".",
         L"typical fade ratio 1.010 (95 % interval 0.960 to 1.060)",
         L"Aero Glass off/on: no difference found (95 % interval -4 % to +6 %)"},
        {"an interval ending at 1 names no state", {0.95, RatioInterval{0.9, 1.0}}, L".",
         L"typical fade ratio 0.950 (95 % interval 0.900 to 1.000)",
         L"Aero Glass off/on: no difference found (95 % interval -10 % to 0 %)"},
        {"all equal", {1.0, RatioInterval{1.0, 1.0}}, L".", L"typical fade ratio 1.000 (95 % interval 1.000 to 1.000)",
         L"Aero Glass off/on: no difference found (95 % interval 0 % to 0 %)"},
        {"too few fades", {0.8, std::nullopt}, L".", L"typical fade ratio 0.800 (too few fades for a 95 % interval)",
         L"Aero Glass off/on: too few fades for a verdict"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::RatioText(c.ratio, c.decimalSymbol), c.ratioText);
        EXPECT_EQ(reports::VerdictText(c.ratio, c.decimalSymbol), c.verdict);
    }
}

}  // namespace
