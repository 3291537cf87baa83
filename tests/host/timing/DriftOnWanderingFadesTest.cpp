#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "host/timing/WanderingSeries.h"
#include "timing/Drift.h"

namespace {

class DriftOnWanderingFadesTest : public testing::TestWithParam<testing_fades::WanderShape> {};

// Series with no trend name a drift in at most 5 % of 2000 (about 0.4 % either way at 3.5 %), at every count: the
// wander alone is no drift.
TEST_P(DriftOnWanderingFadesTest, WanderWithoutATrendIsRarelyNamedADrift) {
    const testing_fades::WanderShape shape = GetParam();
    constexpr int kSeries = 2000;
    testing_fades::WanderingSeries source(shape, 20270106);
    for (const int fades : {20, 100, 200, 1000}) {
        SCOPED_TRACE(testing::Message() << fades << " fades");
        int named = 0;
        for (int i = 0; i < kSeries; ++i) named += timing::DriftAlongRunOrder(source.Plain(fades))->drifted;
        std::printf("%s, %d fades without a trend: drift named in %d of %d\n", shape.name, fades, named, kSeries);
        EXPECT_LE(named, 0.05 * kSeries);
    }
}

// A steady rise of 10 % every 40 fades is named in at least 80 % of 1000 series (about 1.2 % either way at 90 %)
// from 200 fades, or 300 on the strongest wander, and its size from first to last is about the true one. Over 40
// fades alone no test can find it: on neighbours correlating by 0.2 the wander moves the log times' line from
// first to last by about 0.12 either way (one standard deviation, with the spread known), more than the 0.095 of
// the rise.
TEST_P(DriftOnWanderingFadesTest, ASteadyRiseIsNamed) {
    const testing_fades::WanderShape shape = GetParam();
    constexpr int kSeries = 1000;
    const int fades = shape.neighbourCorrelation > 0.5 ? 300 : 200;
    const double perFade = std::log(1.1) / 40;
    testing_fades::WanderingSeries source(shape, 20270107);
    int named = 0;
    int sizedWithinAThird = 0;
    const double trueChange = std::exp(perFade * (fades - 1)) - 1;
    for (int i = 0; i < kSeries; ++i) {
        const auto drift = timing::DriftAlongRunOrder(source.Plain(fades, perFade));
        if (!drift->drifted) continue;
        ++named;
        sizedWithinAThird += std::abs(drift->lastOverFirst - 1 - trueChange) <= trueChange / 3;
    }
    std::printf("%s, rising 10 %% every 40 fades over %d: drift named in %d of %d, sized within a third in %d\n",
                shape.name, fades, named, kSeries, sizedWithinAThird);
    EXPECT_GE(named, 0.8 * kSeries);
    EXPECT_GE(sizedWithinAThird, 0.8 * named);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DriftOnWanderingFadesTest, testing::ValuesIn(testing_fades::kWanderShapes),
                         [](const testing::TestParamInfo<testing_fades::WanderShape>& info) {
                             return std::string(info.param.testName);
                         });

}  // namespace
