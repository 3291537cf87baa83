#include <gtest/gtest.h>

#include <vector>

#include "host/timing/OnAllSlowerInUnits.h"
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

// The 10 + 10 row of the ratio table where on is slower, run in units A B B A of single fades whose blocks' design
// effect is 1: ratio 0.8969, interval 0.8919 to 0.9015 as in the table.
TEST(ChartTitle, AComparisonCarriesTheVerdict) {
    std::vector<timing::FadeRecord> series = testing_fades::OnAllSlowerInUnits();
    series.front().startedUtcMilliseconds = 1'797'333'451'042;
    EXPECT_EQ(reports::ChartTitle(series, L"6.1.7601", L","),
              L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades, "
              L"Aero Glass off was faster by 10,3 % (95 % interval 9,8 % to 10,8 %)");
    EXPECT_EQ(reports::ChartTitle(std::span(series).subspan(4, 2), L"6.1.7601", L"."),
              L"Vitrolux, 1970-01-01, Windows 6.1.7601, 2 fades, Aero Glass off/on: too few fades for a verdict");
}

}  // namespace
