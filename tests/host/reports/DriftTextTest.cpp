#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"
#include "reports/DriftText.h"

namespace {

using testing_fades::FormulaTimes;

std::vector<std::int64_t> Falling() {
    std::vector<std::int64_t> times;
    for (int i = 0; i < 200; ++i) times.push_back(200000 - 1000 * i);
    return times;
}

// The sizes are those of the drift's table: the last fade's time over the first's 1.0822, 0.1112 and 3.3838.
TEST(DriftTextTest, SaysWhichWayTheTimesWentAndByHowMuch) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {"no trend", FormulaTimes(200, 36000, 0, 389, 1009), L".", L""},
        {"too few to tell", FormulaTimes(199, 36000, 15, 389, 1009), L".", L""},
        {"a clear rise", FormulaTimes(200, 36000, 15, 389, 1009), L".",
         L"* the times rose by about 8.2 % from first to last\r\n"},
        // A straight line through the times themselves would have fallen by far more than the first time.
        {"a steep fall", Falling(), L",", L"* the times fell by about 88,9 % from first to last\r\n"},
        {"a steep rise", FormulaTimes(200, 20000, 300, 7919, 1009), L".",
         L"* the times rose by about 238.4 % from first to last\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::DriftLine(timing::DriftAlongRunOrder(c.times), c.decimalSymbol), c.expected);
    }
    EXPECT_EQ(reports::DriftLine(std::nullopt, L"."), L"");
}

}  // namespace
