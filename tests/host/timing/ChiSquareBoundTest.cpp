#include <gtest/gtest.h>

#include "timing/ChiSquareBound.h"

namespace {

// degrees / chi²(0.10, degrees) with the quantiles from a printed table; the cube-root approximation is within
// 2 % of it from three degrees on, and at three on the wide side.
TEST(ChiSquareBoundTest, UpperNinetyPerCentBoundOfAVariance) {
    const struct {
        int degrees;
        double tableQuantile;
    } rows[] = {{3, 0.5844}, {4, 1.0636}, {19, 11.651}, {39, 28.196}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.degrees);
        const double expected = row.degrees / row.tableQuantile;
        EXPECT_NEAR(timing::VarianceUpperBoundFactor(row.degrees), expected, 0.02 * expected);
    }
}

}  // namespace
