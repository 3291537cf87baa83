#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "timing/RunOrderBatches.h"

namespace {

// By hand: the batches' mean ranks about (n + 1) / 2, each squared times its size, over batches - 1, against the
// single ranks' squares over n - 1.
TEST(RunOrderBatchesTest, BatchMeanRanksAgainstSingleRanks) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        int batches;
        double designEffect;
    } cases[] = {
        // Means 2.5 and 6.5 about 4.5: 4 (4 + 4) / 1 = 32, against 42 / 7 = 6.
        {"rising, two batches", {1, 2, 3, 4, 5, 6, 7, 8}, 2, 32.0 / 6},
        {"alternating, two batches: both means the middle", {1, 8, 2, 7, 3, 6, 4, 5}, 2, 0.0},
        // Batches of 2, 2 and 3 (first fades 0, 2, 4): (2 x 2.5² + 2 x 0.5² + 3 x 2²) / 2 = 12.5, against 28 / 6.
        {"seven in three batches", {1, 2, 3, 4, 5, 6, 7}, 3, 12.5 / (28.0 / 6)},
        // Ranks 1, 2.5, 2.5, 4: means 1.75 and 3.25 about 2.5 give 2.25, against 4.5 / 3.
        {"ties share their mean rank", {10, 20, 20, 30}, 2, 1.5},
        {"all equal", {5, 5, 5, 5}, 2, 1.0},
        {"fewer times than batches", {1, 2, 3}, 4, 1.0},
        {"one batch", {1, 2, 3, 4}, 1, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(timing::RunOrderDesignEffect(c.times, c.batches), c.designEffect, 1e-12);
    }
}

}  // namespace
