#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/timing/FormulaTimes.h"

#include "timing/Drift.h"

namespace {

using testing_fades::FormulaTimes;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<std::int64_t> Falling(int count) {
    std::vector<std::int64_t> times;
    for (int i = 0; i < count; ++i) times.push_back(200000 - 1000 * i);
    return times;
}

// t worked in plain Python 3 the same way (mid-ranks; four batches from fade j n div 4; the least-squares line
// of their mean ranks on their mean positions; slope over sqrt(residual squares / 2 / position squares)) and
// drifted where |t| > 0.975 sqrt(2 / (1 - 0.975²)) = 6.2053; the last over the first, worked out only for a drift,
// as exp(statistics.median of all pairwise slopes of log(x) times n - 1).
TEST(DriftTest, BatchMeanRanksAgainstRunOrderWithTheSizeFromTheTheilSenSlope) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        double t;
        bool drifted;
        double lastOverFirst;
    } cases[] = {
        {"no trend", FormulaTimes(200, 36000, 0, 389, 1009), 0.01830476713635711, false, 1.0},
        {"a clear trend", FormulaTimes(200, 36000, 15, 389, 1009), 151.1460258876027, true, 1.0821999963491913},
        {"a faint trend in noise", FormulaTimes(200, 36000, 1, 7919, 1009), 8.518075677326529, true,
         1.004789905218748},
        {"a trend in noise", FormulaTimes(200, 36000, 4, 7919, 1009), 66.62988284046611, true, 1.0211428054779736},
        {"ties", [] {
             std::vector<std::int64_t> times;
             for (int i = 0; i < 200; ++i) times.push_back(36000 + 100 * (7 * i % 5) + 100 * (i / 50));
             return times;
         }(), 108.89444430272822, true, 1.0100590637386069},
        {"rising, but 199 fades are too few", FormulaTimes(199, 36000, 15, 389, 1009), 0.0, false, 1.0},
        // The batches lie exactly on a falling line. A straight line through these times would fall by far more
        // than the whole first time; the log times' line cannot fall below 0.
        {"a steep fall", Falling(200), -kInfinity, true, 0.11115164948440372},
        {"a steep rise", FormulaTimes(200, 20000, 300, 7919, 1009), kInfinity, true, 3.383773640435469},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drift = timing::DriftAlongRunOrder(c.times);
        ASSERT_TRUE(drift);
        if (std::isinf(c.t)) {
            EXPECT_EQ(drift->t, c.t);
        } else {
            EXPECT_NEAR(drift->t, c.t, 1e-9 * std::max(1.0, std::abs(c.t)));
        }
        EXPECT_EQ(drift->drifted, c.drifted);
        EXPECT_NEAR(drift->lastOverFirst, c.lastOverFirst, 1e-12);
    }
}

TEST(DriftTest, NothingToSayWithoutTwoTimesOrWithEqualOnes) {
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{36000}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>(200, 0)));
    EXPECT_FALSE(timing::DriftAlongRunOrder(FormulaTimes(200, -1000, 150, 389, 1009))) << "no logarithm of 0 or less";
    const auto equal = timing::DriftAlongRunOrder(std::vector<std::int64_t>(200, 36000));
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->t, 0.0);
    EXPECT_FALSE(equal->drifted);
}

}  // namespace
