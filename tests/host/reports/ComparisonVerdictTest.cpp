/*
 * Checks the sentences that sum up an off/on comparison, and the percentages inside them. The
 * tables pair hand-made inputs with the exact text expected, so wording, rounding and decimal
 * symbol are all fixed here. The full line and the shorter verdict are built from the same
 * comparison, and the verdict must be the beginning of the line.
 */
#include <gtest/gtest.h>

#include <optional>

#include "reports/ComparisonVerdict.h"
#include "reports/PercentText.h"

namespace {

using timing::OffOnComparison;
using timing::RatioInterval;

TEST(ComparisonVerdictTest, PercentKeepsAtMostOneDecimal) {
    // The plain size has no sign and the signed form adds it. A decimal of 0 is dropped, so 0.08
    // gives 8. The sign goes by the rounded figure: 0.00049 is 0.049 %, which rounds to 0 and gets
    // no plus, while 0.00051 is 0.051 % and becomes +0.1.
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

// The savings by hand: 1 - 0.652 = 34.8 %; 1 - 1/1.4 = 28.57 %; 1 - 0.9963 = 0.37 %.
TEST(ComparisonVerdictTest, NamesAStateOnlyWhenTheIntervalLiesOnItsSideOfOne) {
    // The percentage is the share of the slower state's time that the faster one saved, hence 1 -
    // ratio when off wins and 1 - 1/ratio when on wins. An interval that merely touches 1 counts
    // as containing it. A ratio without an interval is still printed, while a missing ratio takes
    // its whole clause with it. The seed 4294967295 would show as -1 if it were printed as a
    // signed 32-bit number.
    const struct {
        const char* name;
        OffOnComparison comparison;
        const wchar_t* decimalSymbol;
        const wchar_t* line;
    } cases[] = {
        {"off faster", {12, 0, 3141592653u, 1, 0.652, RatioInterval{0.611, 0.716}}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 0.65 times as long (95 % interval 0.61 to 0.72): off was "
         L"faster by 34.8 % (12 units of blocks of 1 fade in random order, seed 3141592653)"},
        {"on faster, decimal comma", {40, 0, 7, 3, 1.4, RatioInterval{1.3, 1.52}}, L",",
         L"Aero Glass off/on: fades with Aero Glass off took 1,40 times as long (95 % interval 1,30 to 1,52): on was "
         L"faster by 28,6 % (40 units of blocks of 3 fades in random order, seed 7)"},
        {"no difference", {12, 0, 0, 1, 1.01, RatioInterval{0.93, 1.05}}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 1.01 times as long (95 % interval 0.93 to 1.05): no "
         L"difference found (12 units of blocks of 1 fade in random order, seed 0)"},
        {"an interval ending at 1 names no state", {3, 0, 1, 1, 0.95, RatioInterval{0.9, 1.0}}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 0.95 times as long (95 % interval 0.90 to 1.00): no "
         L"difference found (3 units of blocks of 1 fade in random order, seed 1)"},
        // Two decimals would show the upper end 0.9988 as 1.00 beside "off was faster".
        {"close to 1, three decimals", {500, 0, 1, 1, 0.9963, RatioInterval{0.9938, 0.9988}}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 0.996 times as long (95 % interval 0.994 to 0.999): off "
         L"was faster by 0.4 % (500 units of blocks of 1 fade in random order, seed 1)"},
        {"too few units", {2, 0, 4294967295u, 1, 0.8, std::nullopt}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 0.80 times as long: too few units for a 95 % interval (2 "
         L"units of blocks of 1 fade in random order, seed 4294967295)"},
        {"no complete unit", {0, 0, 5, 1, std::nullopt, std::nullopt}, L".",
         L"Aero Glass off/on: too few units for a 95 % interval (0 units of blocks of 1 fade in random order, seed 5)"},
        {"one unit", {1, 0, 5, 1, 1.0, std::nullopt}, L".",
         L"Aero Glass off/on: fades with Aero Glass off took 1.00 times as long: too few units for a 95 % interval (1 "
         L"unit of blocks of 1 fade in random order, seed 5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::ComparisonLine(c.comparison, c.decimalSymbol), c.line);
        const std::wstring verdict = reports::ComparisonVerdict(c.comparison, c.decimalSymbol);
        EXPECT_EQ(verdict, std::wstring(c.line).substr(0, verdict.size()));
        // The prefix match alone would accept an empty verdict. The space required after it rules
        // that out, since the line starts with 'A', and also rules out a verdict cut off inside a
        // word or number.
        EXPECT_EQ(std::wstring(c.line)[verdict.size()], L' ') << "the verdict is the line without its last bracket";
    }
}

// The count changes both verbs as well as the noun.
TEST(ComparisonVerdictTest, UnitsLeftOutAreCountedInWords) {
    EXPECT_EQ(reports::UnitsLeftOutText(1), L"1 unit was too short to compare and is not in the ratio");
    EXPECT_EQ(reports::UnitsLeftOutText(2), L"2 units were too short to compare and are not in the ratio");
}

}  // namespace
