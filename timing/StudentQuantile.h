#pragma once

namespace timing {

// The quantile of Student's t with `degreesOfFreedom` (at least 1) that leaves 2.5 % in the upper tail: the
// two-sided 95 % level of a t interval. Found by bisection on the distribution function, which is worked from
// the regularized incomplete beta function, so it holds for any count without a table.
double StudentQuantile95(int degreesOfFreedom);

}  // namespace timing
