#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FormulaTimes.h"

#include "timing/Drift.h"

namespace {

using testing_fades::FormulaTimes;

// tau and z from R 4.2.2, cor.test(seq_along(x), x, method = "kendall", exact = FALSE), whose variance of S has
// the correction for ties; the first-to-last change, worked out only for a drift, from the same R session as the
// median of all pairwise slopes (combn) times n - 1, over median(x).
TEST(DriftTest, KendallAgainstRunOrderWithTheSizeFromTheTheilSenSlope) {
    const struct {
        const char* name;
        std::vector<std::int64_t> times;
        double tau;
        double z;
        bool drifted;
        double firstToLast;
    } cases[] = {
        {"no trend", FormulaTimes(20, 36000, 0, 389, 1009), 0.063157894736842121, 0.38933141071383021, false, 0.0},
        {"a clear trend", FormulaTimes(20, 36000, 150, 389, 1009), 0.90526315789473699, 5.5804168868982318, true,
         0.075605786343377807},
        {"a trend in noise", FormulaTimes(20, 36000, 150, 7919, 1009), 0.46315789473684216, 2.855097011901421, true,
         0.070590933961075714},
        {"ties", {36000, 36000, 36100, 36000, 36200, 36100, 36300, 36300, 36200, 36400, 36500, 36400},
         0.78523221091865636, 3.422308449270933, true, 0.015193370165745856},
        {"falling, but nine fades are too few", {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, -1.0,
         -3.7532594530273462, false, 0.0},
        {"falling over ten", {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, -1.0,
         -4.0249223594996213, true, -1.6363636363636365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drift = timing::DriftAlongRunOrder(c.times);
        ASSERT_TRUE(drift);
        EXPECT_NEAR(drift->tau, c.tau, 1e-12);
        EXPECT_NEAR(drift->z, c.z, 1e-12);
        EXPECT_EQ(drift->drifted, c.drifted);
        EXPECT_NEAR(drift->firstToLast, c.firstToLast, 1e-12);
    }
}

TEST(DriftTest, NothingToSayWithoutTwoTimesOrWithEqualOnes) {
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>{36000}));
    EXPECT_FALSE(timing::DriftAlongRunOrder(std::vector<std::int64_t>(20, 0)));
    const auto equal = timing::DriftAlongRunOrder(std::vector<std::int64_t>(20, 36000));
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->z, 0.0);
    EXPECT_FALSE(equal->drifted);
}

}  // namespace
