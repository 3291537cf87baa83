/*
 * Checks the arithmetic that turns recorded fade times into summary figures. One table feeds whole
 * series to the percentile and a second feeds them to the summary, whose 95th percentile follows
 * the same nearest-rank rule. The remaining tests build single fade records and ask for the
 * longest step in them.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/SeriesStatistics.h"

namespace {

// Each value equals its own rank, so an expected percentile can be read off as a rank: 95 % of 21
// is 19.95, rounded up to 20.
std::vector<std::int64_t> OneTo(int last) {
    std::vector<std::int64_t> values(static_cast<std::size_t>(last));
    std::iota(values.begin(), values.end(), 1);
    return values;
}

TEST(SeriesStatisticsTest, NearestRankPicksTheSmallestValueCoveringThePercent) {
    const std::vector<std::int64_t> unsorted = {35, 15, 50, 40, 20};
    // The rank is percent times count over 100, rounded up and at least 1: 30 % of five values is
    // 1.5, so the second smallest, 20. An empty series gives 0.
    const struct {
        std::vector<std::int64_t> values;
        int percent;
        std::int64_t expected;
    } cases[] = {
        {unsorted, 0, 15},  {unsorted, 5, 15},  {unsorted, 30, 20},         {unsorted, 40, 20},
        {unsorted, 50, 35}, {unsorted, 95, 50}, {unsorted, 100, 50},        {OneTo(20), 95, 19},
        {OneTo(21), 95, 20}, {OneTo(100), 95, 95}, {{7}, 95, 7},            {{}, 95, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% of " << c.values.size() << " values");
        EXPECT_EQ(timing::NearestRankPercentile(c.values, c.percent), c.expected);
    }
}

TEST(SeriesStatisticsTest, SummaryOfFadeTimes) {
    const struct {
        const char* name;
        std::vector<std::int64_t> fadeMicroseconds;
        // In the order count, median, minimum, 95th percentile, maximum. An even count averages
        // the two middle values and drops a half: 1 to 20 gives 10.5, so 10.
        timing::FadeSummary expected;
    } cases[] = {
        {"empty", {}, {0, 0, 0, 0, 0}},
        {"one", {182000}, {1, 182000, 182000, 182000, 182000}},
        {"odd", {300, 100, 200}, {3, 200, 100, 300, 300}},
        {"even", {40, 10, 30, 20}, {4, 25, 10, 40, 40}},
        {"even, half dropped", {2, 1}, {2, 1, 1, 2, 2}},
        {"ties", {7, 3, 7, 7}, {4, 7, 3, 7, 7}},
        {"twenty", OneTo(20), {20, 10, 1, 19, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const timing::FadeSummary summary = timing::SummariseFadeTimes(c.fadeMicroseconds);
        EXPECT_EQ(summary.count, c.expected.count);
        EXPECT_EQ(summary.median, c.expected.median);
        EXPECT_EQ(summary.minimum, c.expected.minimum);
        EXPECT_EQ(summary.percentile95, c.expected.percentile95);
        EXPECT_EQ(summary.maximum, c.expected.maximum);
    }
}

TEST(SeriesStatisticsTest, SlowestStepIsFoundWhereverItIs) {
    // The first step has no earlier reading to subtract, and the last is where a loop could end
    // too soon.
    for (const int slowStep : {0, 100, timing::kFadeSteps - 1}) {
        SCOPED_TRACE(testing::Message() << "slow step " << slowStep);
        EXPECT_EQ(timing::SlowestStepMicroseconds(testing_fades::FadeWithOneSlowStep(true, 700, 4812, slowStep)), 4812);
    }
}

TEST(SeriesStatisticsTest, SlowestStepComesFromWholeMicrosecondReadings) {
    timing::FadeRecord fade;
    // 0.9 us, then 1.1 us later: the readings floor to 0 and 2 us.
    fade.elapsedTicksAfterStep.fill(20);
    fade.elapsedTicksAfterStep[0] = 9;
    // The gap itself is 11 ticks, which would floor to 1 us; 2 shows that the readings are floored
    // before they are subtracted.
    EXPECT_EQ(timing::SlowestStepMicroseconds(fade), 2);
}

}  // namespace
