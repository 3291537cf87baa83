/*
 * Checks the chart title for a series of twenty fades, of one and of none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "timing/ChartTitle.h"

namespace {

TEST(ChartTitle, NamesTheDayTheWindowsVersionAndTheFadeCount) {
    std::vector<timing::FadeRecord> series(20);
    // Only the first record gets a start time, so the title's date has to come from it.
    series.front().startedUtcMilliseconds = 1'797'333'451'042;  // 2026-12-15T11:17:31.042Z
    EXPECT_EQ(timing::ChartTitle(series, L"6.1.7601"), L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades");
    EXPECT_EQ(timing::ChartTitle(std::span(series).first(1), L"6.0.6002"),
              L"Vitrolux, 2026-12-15, Windows 6.0.6002, 1 fade");
    // Without a first record the date is left out.
    EXPECT_EQ(timing::ChartTitle({}, L"6.1.7601"), L"Vitrolux, Windows 6.1.7601, 0 fades");
}

}  // namespace
