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

// The 10 + 10 row of the ratio table where on is slower, run in blocks of five as a series runs them, A B B A, each
// state's odd fades first: ratio 0.8969; its blocks' design effect on ranks is 1.669 (R 4.2.2, as in the design
// effect's test), so C = floor(50 - 1.959964 sqrt(1.669 × 175)) = 16 and the interval is 0.8902 to 0.9039.
TEST(ChartTitle, AComparisonCarriesTheVerdict) {
    std::vector<timing::FadeRecord> series;
    const auto add = [&](bool compositionOn, std::initializer_list<std::int64_t> times) {
        for (const std::int64_t time : times) {
            series.push_back(testing_fades::FadeWithOneSlowStep(compositionOn, 100, time - 25'500));
        }
    };
    add(false, {36030, 36040, 36090, 36050, 36080});
    add(true, {40020, 40180, 40185, 40900, 40230});
    add(true, {40070, 40280, 40450, 40455, 40530});
    add(false, {36010, 36150, 36260, 36350, 36970});
    series.front().startedUtcMilliseconds = 1'797'333'451'042;
    EXPECT_EQ(reports::ChartTitle(series, L"6.1.7601", L","),
              L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades, "
              L"Aero Glass off was faster by 10,3 % (95 % interval 9,6 % to 11 %)");
    EXPECT_EQ(reports::ChartTitle(std::span(series).subspan(4, 2), L"6.1.7601", L"."),
              L"Vitrolux, 1970-01-01, Windows 6.1.7601, 2 fades, Aero Glass off/on: too few fades for a verdict");
}

}  // namespace
