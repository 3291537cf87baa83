#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "timing/NormalQuantile.h"

namespace timing {

struct FadeTimeInterval {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
};

// The distribution-free 95 % confidence interval of a median from order statistics. With the values sorted
// as x(1) <= ... <= x(n) it is [x(k), x(n+1-k)], k the largest rank with P(B <= k-1) <= 0.025 for
// B ~ Binomial(n, 1/2), so that it covers the true median with probability 1 - 2 P(B <= k-1) >= 0.95 whatever
// the times' distribution. Ties need no care: the interval is made of values that occur. Below 6 values not
// even [x(1), x(n)] reaches 95 %: the rank is then 0 and there is no interval.
//
// The binomial count assumes independent values. A design effect above 1 says they are not (see
// RunOrderDesignEffect): B's variance is then that many times larger, and k comes from the normal approximation
// with the variance multiplied by it and the continuity correction, k = floor(n/2 + 1/2 - q sqrt(d n)/2), held
// at 0. q is the normal 1.959964 where d is known; where d is estimated with few degrees of freedom, the caller
// passes Student's quantile for them, and the formula holds then even for d = 1.
int MedianIntervalRank(int count, double designEffect = 1.0, double quantile = kNormalQuantile95);
std::optional<FadeTimeInterval> MedianInterval(std::vector<std::int64_t> values, double designEffect = 1.0,
                                               double quantile = kNormalQuantile95);

}  // namespace timing
