#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"
#include "reports/DriftText.h"

namespace {

using testing_fades::FormulaTimes;

// The sizes are those of the drift's table: the last fade's time over the first's 1.0794, 0.1636 and 2.3526.
TEST(DriftTextTest, SaysWhichWayTheTimesWentAndByHowMuch) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {"no trend", FormulaTimes(20, 36000, 0, 389, 1009), L".", L""},
        {"too few to tell", {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, L".", L""},
        {"a clear rise", FormulaTimes(20, 36000, 150, 389, 1009), L".",
         L"* the times rose by about 7.9 % from first to last\r\n"},
        // A straight line through the times themselves would have fallen by 164 % of the median.
        {"a steep fall", {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, L",",
         L"* the times fell by about 83,6 % from first to last\r\n"},
        {"a steep rise", FormulaTimes(12, 20000, 3000, 7919, 1009), L".",
         L"* the times rose by about 135.3 % from first to last\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::DriftLine(timing::DriftAlongRunOrder(c.times), c.decimalSymbol), c.expected);
    }
    EXPECT_EQ(reports::DriftLine(std::nullopt, L"."), L"");
}

}  // namespace
