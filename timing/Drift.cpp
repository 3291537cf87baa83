#include "timing/Drift.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "timing/Median.h"
#include "timing/NormalQuantile.h"

namespace timing {
namespace {

constexpr int kFewestFades = 10;

// Tied times take pairs out of tau-b's denominator and lower the variance of S; the run order has no ties.
struct Ties {
    double tiedPairs = 0.0;
    double varianceShare = 0.0;  // what the ties take from n(n-1)(2n+5)
};

Ties TiesIn(std::span<const double> sortedTimes) {
    Ties ties;
    for (auto first = sortedTimes.begin(); first != sortedTimes.end();) {
        const auto end = std::find_if(first, sortedTimes.end(), [&](double time) { return time != *first; });
        const auto t = static_cast<double>(end - first);
        ties.tiedPairs += t * (t - 1) / 2;
        ties.varianceShare += t * (t - 1) * (2 * t + 5);
        first = end;
    }
    return ties;
}

}  // namespace

std::optional<DriftTest> DriftAlongRunOrder(std::span<const std::int64_t> microsecondsInRunOrder) {
    const std::span<const std::int64_t> times = microsecondsInRunOrder;
    const std::size_t n = times.size();
    if (n < 2) return std::nullopt;
    std::vector<double> sorted(times.begin(), times.end());
    std::sort(sorted.begin(), sorted.end());
    if (!(sorted.front() > 0.0)) return std::nullopt;

    std::int64_t s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) s += (times[j] > times[i]) - (times[j] < times[i]);
    }
    const double count = static_cast<double>(n);
    const double pairs = count * (count - 1) / 2;
    const Ties ties = TiesIn(sorted);
    const double variance = (count * (count - 1) * (2 * count + 5) - ties.varianceShare) / 18;
    DriftTest test;
    // All times equal: no pair is ordered, so there is no correlation and S is 0.
    if (ties.tiedPairs < pairs) {
        test.tau = static_cast<double>(s) / std::sqrt(pairs * (pairs - ties.tiedPairs));
        test.z = static_cast<double>(s) / std::sqrt(variance);
    }
    test.drifted = n >= kFewestFades && std::abs(test.z) > kNormalQuantile95;
    if (!test.drifted) return test;
    // On the log scale a fall can never reach the whole time, however steep its line.
    std::vector<double> slopes;
    slopes.reserve(n * (n - 1) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            slopes.push_back((std::log(static_cast<double>(times[j])) - std::log(static_cast<double>(times[i]))) /
                             static_cast<double>(j - i));
        }
    }
    test.lastOverFirst = std::exp(Median(slopes) * static_cast<double>(n - 1));
    return test;
}

}  // namespace timing
