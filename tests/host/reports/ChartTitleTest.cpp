/*
 * Checks the title built from an analysed series, a Windows version and a decimal symbol. Each
 * test fills a vector of fade records, stamps the first with a start time, and runs the analysis
 * on the whole vector or on a leading part of it, so one set of records gives several titles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/timing/UnitFades.h"
#include "reports/ChartTitle.h"
#include "timing/SeriesAnalysis.h"

namespace {

timing::SeriesAnalysis Analysed(std::span<const timing::FadeRecord> fades) {
    return timing::AnalyseSeries(fades, timing::AudioBufferSetting{});
}

TEST(ChartTitle, NamesTheDayTheWindowsVersionAndTheFadeCount) {
    // The other 19 records keep their default start time, so the date in the title is the first
    // fade's. Without fades the date drops out.
    std::vector<timing::FadeRecord> series(20);
    series.front().startedUtcMilliseconds = 1'797'333'451'042;  // 2026-12-15T11:17:31.042Z
    EXPECT_EQ(reports::ChartTitle(Analysed(series), L"6.1.7601", L"."), L"Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades");
    EXPECT_EQ(reports::ChartTitle(Analysed(std::span(series).first(1)), L"6.0.6002", L"."),
              L"Vitrolux, 2026-12-15, Windows 6.0.6002, 1 fade");
    EXPECT_EQ(reports::ChartTitle(Analysed({}), L"6.1.7601", L"."), L"Vitrolux, Windows 6.1.7601, 0 fades");
}

// The four units of blocks of one from the off/on comparison's table: 0.9057 (0.8703 to 0.9426), off faster by
// 1 - 0.9057 = 9.4 %; its first two units alone give exp(mean(-0.10605, -0.10511)) = 0.8998 and no interval.
TEST(ChartTitle, AComparisonCarriesTheVerdict) {
    std::vector<timing::FadeRecord> series =
        testing_fades::UnitFades(testing_fades::FourUnitsOffFaster(), 3141592653u);
    series.front().startedUtcMilliseconds = 1'797'333'451'042;
    EXPECT_EQ(reports::ChartTitle(Analysed(series), L"6.1.7601", L","),
              L"Vitrolux, 2026-12-15, Windows 6.1.7601, 16 fades, Aero Glass off/on: fades with Aero Glass off took "
              L"0,91 times as long (95 % interval 0,87 to 0,94): off was faster by 9,4 %");
    // Eight of the 16 fades make two whole units of four, enough for a ratio but not for an
    // interval.
    EXPECT_EQ(reports::ChartTitle(Analysed(std::span(series).first(8)), L"6.1.7601", L"."),
              L"Vitrolux, 2026-12-15, Windows 6.1.7601, 8 fades, Aero Glass off/on: fades with Aero Glass off took "
              L"0.90 times as long: too few units for a 95 % interval");
}

}  // namespace
