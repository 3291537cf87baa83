#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/timing/WanderingSeries.h"
#include "timing/SeriesIntervals.h"
#include "timing/SeriesStatistics.h"

namespace {

using testing_fades::WanderingSeries;

// `count` fades of one state whose ranks are dealt to `batches` batches like cards (the fade at place i holds
// sorted place b (i mod (n / b)) + i div (n / b)), so that the batches' mean ranks barely differ and the design
// effect is held at 1; the time at sorted place p is 1000 + p microseconds.
std::vector<timing::FadeRecord> Dealt(int count, int batches) {
    std::vector<timing::FadeRecord> fades;
    const int perBatch = count / batches;
    for (int i = 0; i < count; ++i)
        fades.push_back(WanderingSeries::Fade(true, 1000 + batches * (i % perBatch) + i / perBatch));
    return fades;
}

// k = floor(n/2 + 1/2 - t sqrt(n)/2) by hand, t from R 4.2.2 qt(0.975, df): for 100 fades four batches, t =
// 3.182446, k = 34; the stopping interval's ten batches of ten, t = 2.262157, k = 39; for 1000 fades ten batches,
// k = floor(500.5 - 2.262157 x 31.623 / 2) = 464; fewer than 100, none.
TEST(SeriesIntervalsTest, FewLongBatchesForTheMemoManyShortOnesForTheStop) {
    const std::vector<timing::FadeRecord> hundred = Dealt(100, 4);
    const auto memo = timing::SeriesMedianInterval(hundred, true);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->lower, 1000 + 33);
    EXPECT_EQ(memo->upper, 1000 + 66);
    const auto stopping = timing::StoppingSeriesMedianInterval(Dealt(100, 10), true);
    ASSERT_TRUE(stopping);
    EXPECT_EQ(stopping->lower, 1000 + 38);
    EXPECT_EQ(stopping->upper, 1000 + 61);

    const auto thousand = timing::SeriesMedianInterval(Dealt(1000, 10), true);
    ASSERT_TRUE(thousand);
    EXPECT_EQ(thousand->lower, 1000 + 463);
    EXPECT_EQ(thousand->upper, 1000 + 536);

    const std::vector<timing::FadeRecord> tooFew = Dealt(96, 4);
    EXPECT_FALSE(timing::SeriesMedianInterval(tooFew, true));
    EXPECT_FALSE(timing::StoppingSeriesMedianInterval(tooFew, true));
    EXPECT_FALSE(timing::SeriesMedianInterval(hundred, false)) << "no fades of the other state";
}

// Fades that rise through the series: every batch's ranks lie above the last one's, the design effect is large
// and widens the interval past the one independent fades would give; on fades that wander, with neighbours
// correlating by 0.57, the widened interval holds the true 36 ms in at least 93 % of 400 series of 200 (about 1.1 %
// either way at 95 %), where taking the fades as independent holds it in under 85 %.
TEST(SeriesIntervalsTest, WanderingFadesKeepTheTrueMedianInTheirInterval) {
    std::vector<timing::FadeRecord> rising;
    for (int i = 0; i < 100; ++i) rising.push_back(WanderingSeries::Fade(true, 1000 + (37 * i) % 100 + i / 3));
    const auto widened = timing::SeriesMedianInterval(rising, true);
    const auto independent = timing::MedianInterval(timing::FadeTimesUnder(rising, true));
    ASSERT_TRUE(widened);
    EXPECT_LT(widened->lower, independent->lower);
    EXPECT_GT(widened->upper, independent->upper);

    constexpr int kSeries = 400;
    WanderingSeries source(testing_fades::kWanderShapes[2], 20270105);
    int given = 0;
    int widenedHolds = 0;
    int independentHolds = 0;
    const auto holds = [](const std::optional<timing::FadeTimeInterval>& interval) {
        return interval && interval->lower <= testing_fades::kWanderingTrueMedian &&
               interval->upper >= testing_fades::kWanderingTrueMedian;
    };
    for (int i = 0; i < kSeries; ++i) {
        std::vector<timing::FadeRecord> fades;
        for (const std::int64_t time : source.Plain(200)) fades.push_back(WanderingSeries::Fade(true, time));
        const auto interval = timing::SeriesMedianInterval(fades, true);
        given += interval.has_value();
        widenedHolds += holds(interval);
        independentHolds += holds(timing::MedianInterval(timing::FadeTimesUnder(fades, true)));
    }
    EXPECT_GE(given, 0.85 * kSeries);
    EXPECT_GE(widenedHolds, 0.93 * given);
    EXPECT_LT(independentHolds, 0.85 * kSeries);
}

}  // namespace
