#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"

#include "timing/Drift.h"

namespace {

using testing_fades::FormulaTimes;

// tau and z from R 4.2.2, cor.test(seq_along(x), x, method = "kendall", exact = FALSE), whose variance of S has
// the correction for ties (the steep rise's by hand: no ties, S = 66); the last over the first, worked out only
// for a drift, in Python 3 as exp(statistics.median of all pairwise slopes of log(x) times n - 1).
TEST(DriftTest, KendallAgainstRunOrderWithTheSizeFromTheTheilSenSlope) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        double tau;
        double z;
        bool drifted;
        double lastOverFirst;
    } cases[] = {
        {"no trend", FormulaTimes(20, 36000, 0, 389, 1009), 0.063157894736842121, 0.38933141071383021, false, 1.0},
        {"a clear trend", FormulaTimes(20, 36000, 150, 389, 1009), 0.90526315789473699, 5.5804168868982318, true,
         1.079366354105703},
        {"a trend in noise", FormulaTimes(20, 36000, 150, 7919, 1009), 0.46315789473684216, 2.855097011901421, true,
         1.0721800901563894},
        {"ties", {36000, 36000, 36100, 36000, 36200, 36100, 36300, 36300, 36200, 36400, 36500, 36400},
         0.78523221091865636, 3.422308449270933, true, 1.0152351959864325},
        {"falling, but nine fades are too few", {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, -1.0,
         -3.7532594530273462, false, 1.0},
        // A straight line through these times falls by more than the whole median time; the log times' line
        // cannot fall below 0.
        {"a steep fall over ten", {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, -1.0,
         -4.0249223594996213, true, 0.1635530867915883},
        {"a steep rise", FormulaTimes(12, 20000, 3000, 7919, 1009), 1.0, 4.525788176736695, true, 2.3526335401437035},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drift = timing::DriftAlongRunOrder(c.times);
        ASSERT_TRUE(drift);
        EXPECT_NEAR(drift->tau, c.tau, 1e-12);
        EXPECT_NEAR(drift->z, c.z, 1e-12);
        EXPECT_EQ(drift->drifted, c.drifted);
        EXPECT_NEAR(drift->lastOverFirst, c.lastOverFirst, 1e-12);
    }
}

TEST(DriftTest, NothingToSayWithoutTwoTimesOrWithEqualOnes) {
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{36000}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>(20, 0)));
    EXPECT_FALSE(timing::DriftAlongRunOrder(FormulaTimes(20, -1000, 150, 389, 1009))) << "no logarithm of 0 or less";
    const auto equal = timing::DriftAlongRunOrder(std::vector<std::int64_t>(20, 36000));
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->z, 0.0);
    EXPECT_FALSE(equal->drifted);
}

}  // namespace
