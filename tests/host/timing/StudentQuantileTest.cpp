#include <gtest/gtest.h>

#include "timing/StudentQuantile.h"

namespace {

// The expected values are worked in Python 3 another way: Simpson's rule on the t density from 0 (20000 panels)
// and bisection to where the integral reaches 0.475.
TEST(StudentQuantileTest, UpperTwoAndAHalfPerCentPoint) {
    const struct {
        int degreesOfFreedom;
        double quantile;
    } cases[] = {
        {1, 12.706204736172548}, {2, 4.302652729749209},   {3, 3.182446305283711},   {5, 2.570581835636167},
        {9, 2.262157162798215},  {19, 2.0930240544083505}, {49, 2.009575237129278}, {199, 1.9719565442518392},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesOfFreedom);
        EXPECT_NEAR(timing::StudentQuantile95(c.degreesOfFreedom), c.quantile, 1e-9);
    }
}

}  // namespace
