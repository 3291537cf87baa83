/*
 * Checks the wording of the two texts on whether a series' result was known within the width asked
 * for, each made from plain figures and a decimal symbol.
 */
#include <gtest/gtest.h>

#include <optional>

#include "reports/StoppingText.h"

namespace {

TEST(StoppingTextTest, MemoTexts) {
    // A whole percentage loses its decimals, 2.0 reading as 2, and a broken one takes the symbol
    // handed in.
    EXPECT_EQ(reports::KnownWithinText(2.0, L"."), L"the result was known within +/-2 %");
    EXPECT_EQ(reports::KnownWithinText(0.5, L","), L"the result was known within +/-0,5 %");
    const struct {
        double percent;
        // Empty means never judged; filled with an empty optional, judged without an interval;
        // filled with a share such as 0.034, judged too wide and printed as 3.4 %.
        std::optional<std::optional<double>> judged;
        bool compare;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {2.0, std::optional<double>(0.034), false, L".",
         L"without the result known within +/-2 %: the interval it stops on is still +/-3.4 % wide"},
        {5.0, std::optional<double>(0.1), true, L",",
         L"without the result known within +/-5 %: the interval it stops on is still +/-10 % wide"},
        {2.0, std::optional<double>(), false, L".",
         L"without the result known within +/-2 %: too few fades for a 95 % interval"},
        // A comparison's interval comes from its complete units, however many fades it ran.
        {1.5, std::optional<double>(), true, L",",
         L"without the result known within +/-1,5 %: too few units for a 95 % interval"},
        {2.0, std::nullopt, false, L".", L"without the result known within +/-2 %: too few fades to stop on"},
        {2.0, std::nullopt, true, L".", L"without the result known within +/-2 %: too few units to stop on"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::NotKnownWithinText(c.percent, c.judged, c.compare, c.decimalSymbol), c.expected);
    }
}

}  // namespace
