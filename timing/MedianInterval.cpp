/*
 * Finds how far in from each end of the sorted values the interval's bounds lie, then selects just
 * those two values instead of sorting them all.
 */
#include "timing/MedianInterval.h"

#include <algorithm>
#include <cmath>

namespace timing {

int MedianIntervalRank(int count, double designEffect, double quantile) {
    if (designEffect > 1.0 || quantile != kNormalQuantile95) {
        // With count 100, design effect 4 and the normal quantile: 50.5 - 19.6 = 30.9, so rank 30.
        const double rank = std::floor(count / 2.0 + 0.5 - quantile * std::sqrt(designEffect * count) / 2);
        return std::max(static_cast<int>(rank), 0);
    }
    // The binomial terms are built in logarithms: 2^-n alone is below the smallest double past n = 1074.
    const double logHalf = std::log(0.5);
    double logTerm = count * logHalf;
    double lowerTail = 0.0;
    int rank = 0;
    for (int below = 0; below < count; ++below) {
        // Each binomial term is the one before times (count - below + 1) / below. For count 6 the
        // tail runs 1/64 = 0.016, then 7/64 = 0.109, which stops at rank 1.
        if (below > 0) logTerm += std::log(static_cast<double>(count - below + 1)) - std::log(static_cast<double>(below));
        lowerTail += std::exp(logTerm);
        if (lowerTail > 0.025) break;
        rank = below + 1;
    }
    return rank;
}

std::optional<FadeTimeInterval> MedianInterval(std::vector<std::int64_t> values, double designEffect,
                                               double quantile) {
    const int rank = MedianIntervalRank(static_cast<int>(values.size()), designEffect, quantile);
    if (rank == 0) return std::nullopt;
    const auto lower = values.begin() + (rank - 1);
    const auto upper = values.end() - rank;
    std::nth_element(values.begin(), upper, values.end());
    // The first selection left nothing larger before `upper`, so searching that part is enough.
    std::nth_element(values.begin(), lower, upper);
    return FadeTimeInterval{*lower, *upper};
}

}  // namespace timing
