#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "reports/ChartTitle.h"

namespace {

TEST(ChartTitle, NamesTheDayTheWindowsVersionAndTheFadeCount) {
    std::vector<timing::FadeRecord> series(20);
    series.front().startedUtcMilliseconds = 1'797'333'451'042;  // 2026-12-15T11:17:31.042Z
    EXPECT_EQ(reports::ChartTitle(series, L"6.1.7601", L"."), L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades");
    EXPECT_EQ(reports::ChartTitle(std::span(series).first(1), L"6.0.6002", L"."),
              L"Vitrolux, 2026-12-15, Windows 6.0.6002, 1 fade");
    EXPECT_EQ(reports::ChartTitle({}, L"6.1.7601", L"."), L"Vitrolux, Windows 6.1.7601, 0 fades");
}

// The 10 + 10 row of the ratio table where on is slower, off first: ratio 0.8969, and with the design effect of its
// blocks (3.336, see the series report's test) 0.8809 to 0.9226.
TEST(ChartTitle, AComparisonCarriesTheVerdict) {
    std::vector<timing::FadeRecord> series;
    const auto add = [&](bool compositionOn, std::int64_t microseconds) {
        series.push_back(testing_fades::FadeWithOneSlowStep(compositionOn, 100, microseconds - 25'500));
    };
    for (const std::int64_t time : {36030, 36010, 36040, 36150, 36090, 36260, 36050, 36350, 36080, 36970}) add(false, time);
    for (const std::int64_t time : {40020, 40070, 40180, 40280, 40185, 40450, 40900, 40455, 40230, 40530}) add(true, time);
    series.front().startedUtcMilliseconds = 1'797'333'451'042;
    EXPECT_EQ(reports::ChartTitle(series, L"6.1.7601", L","),
              L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades, "
              L"Aero Glass off was faster by 10,3 % (95 % interval 7,7 % to 11,9 %)");
    EXPECT_EQ(reports::ChartTitle(std::span(series).subspan(9, 2), L"6.1.7601", L"."),
              L"Vitrolux, 1970-01-01, Windows 6.1.7601, 2 fades, Aero Glass off/on: too few fades for a verdict");
}

}  // namespace
