#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"

#include "timing/MedianInterval.h"

namespace {

using testing_fades::FormulaTimes;

// k from R 4.2.2: sum(pbinom(0:(n-1), n, 0.5) <= 0.025).
TEST(MedianIntervalTest, RankIsTheLargestWhoseBinomialTailStaysWithinTwoAndAHalfPerCent) {
    // With 5 values the smallest tail is 1/32 = 0.031, over 0.025, so k is 0; with 6 it is 1/64 =
    // 0.016, so k is 1.
    const struct {
        int count;
        int rank;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 1}, {7, 1}, {10, 2}, {20, 6}, {100, 40}, {1000, 469}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.count);
        EXPECT_EQ(timing::MedianIntervalRank(c.count), c.rank);
    }
}

// Values that are not independent: floor(n/2 + 1/2 - 1.959964 sqrt(d n)/2) worked in R 4.2.2, held at 0; a design
// effect of 1 or less keeps the binomial count.
TEST(MedianIntervalTest, RankWidenedByTheDesignEffect) {
    // For 20 values and an effect of 2.0, 10.5 - 1.959964 × sqrt(40) / 2 is about 4.30, so k is 4.
    const struct {
        int count;
        double designEffect;
        int rank;
    } cases[] = {{20, 1.0, 6}, {20, 0.8, 6}, {20, 1.5, 5},   {20, 2.0, 4},   {40, 2.2, 11},
                 {10, 1.669, 1}, {10, 4.46, 0}, {1000, 2.0, 456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.count << ", design effect " << c.designEffect);
        EXPECT_EQ(timing::MedianIntervalRank(c.count, c.designEffect), c.rank);
    }
    // R: x <- 40000 + ((1:20)*7919) %% 2003; sort(x)[c(4, 17)]
    const auto widened = timing::MedianInterval(FormulaTimes(20, 40000, 0, 7919, 2003), 2.0);
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->lower, 40422);
    EXPECT_EQ(widened->upper, 41631);
}

// A design effect estimated from few batches: floor(n/2 + 1/2 - t sqrt(d n)/2) by hand with t from R 4.2.2
// qt(0.975, df), even for d = 1, where the binomial count would give 40 for 100 values.
TEST(MedianIntervalTest, RankWithStudentsQuantile) {
    const struct {
        int count;
        double designEffect;
        double quantile;
        int rank;
    } cases[] = {{100, 1.0, 3.182446, 34}, {100, 2.0, 3.182446, 27}, {1000, 1.0, 2.262157, 464},
                 {100, 10.0, 3.182446, 0}, {99, 1.0, 12.706205, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.count << ", design effect " << c.designEffect);
        EXPECT_EQ(timing::MedianIntervalRank(c.count, c.designEffect, c.quantile), c.rank);
    }
}

TEST(MedianIntervalTest, IntervalRunsFromTheKthSmallestToTheKthLargest) {
    const struct {
        const char* name;
        std::vector<std::int64_t> values;
        bool exists;
        std::int64_t lower;
        // The upper bound has rank n + 1 - k, such as 15 for n = 20 and k = 6.
        std::int64_t upper;
    } cases[] = {
        {"one", {36000}, false, 0, 0},
        {"two", {36000, 37000}, false, 0, 0},
        {"five", {5, 1, 4, 2, 3}, false, 0, 0},
        {"six: k = 1, the whole range", {36500, 36100, 37900, 36200, 36300, 36400}, true, 36100, 37900},
        // R: x <- 40000 + ((1:20)*7919) %% 2003; sort(x)[c(6, 15)]
        {"twenty: x6 to x15", FormulaTimes(20, 40000, 0, 7919, 2003), true, 40608, 41445},
        // R: x <- (1:1000 * 7919) %% 100003; sort(x)[c(469, 532)]
        {"a thousand: x469 to x532", FormulaTimes(1000, 0, 0, 7919, 100003), true, 46787, 53085},
        // By hand: sorted 1 1 2 3 3 4 5 5 6 9, k = 2.
        {"ties: x2 to x9", {3, 1, 4, 1, 5, 9, 2, 6, 5, 3}, true, 1, 6},
        {"all equal", std::vector<std::int64_t>(12, 36000), true, 36000, 36000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto interval = timing::MedianInterval(c.values);
        ASSERT_EQ(interval.has_value(), c.exists);
        // An empty optional must not be dereferenced, so rows without an interval stop here.
        if (!c.exists) continue;
        EXPECT_EQ(interval->lower, c.lower);
        EXPECT_EQ(interval->upper, c.upper);
    }
}

}  // namespace
