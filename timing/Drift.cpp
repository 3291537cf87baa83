#include "timing/Drift.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "timing/Median.h"
#include "timing/MidRanks.h"

namespace timing {
namespace {

constexpr int kBatches = 4;

// Student's t with 2 degrees of freedom has the distribution function 1/2 + t / (2 sqrt(2 + t²)), so its quantile
// for p is (2p - 1) sqrt(2 / (1 - (2p - 1)²)): 6.2054 at p = 0.9875.
double StudentQuantileWithTwoDegrees(double p) {
    const double twice = 2 * p - 1;
    return twice * std::sqrt(2 / (1 - twice * twice));
}

// The slope of the batches' mean ranks over its standard error.
double BatchTrendT(std::span<const std::int64_t> times) {
    const std::vector<double> ranks = MidRanks(times);
    const auto count = static_cast<std::ptrdiff_t>(times.size());
    double positions[kBatches];
    double means[kBatches];
    for (std::ptrdiff_t batch = 0; batch < kBatches; ++batch) {
        const std::ptrdiff_t first = batch * count / kBatches;
        const std::ptrdiff_t end = (batch + 1) * count / kBatches;
        double sum = 0.0;
        for (std::ptrdiff_t i = first; i < end; ++i) sum += ranks[static_cast<std::size_t>(i)];
        positions[batch] = static_cast<double>(first + end - 1) / 2;
        means[batch] = sum / static_cast<double>(end - first);
    }
    double positionMean = 0.0;
    double rankMean = 0.0;
    for (int batch = 0; batch < kBatches; ++batch) {
        positionMean += positions[batch] / kBatches;
        rankMean += means[batch] / kBatches;
    }
    double products = 0.0;
    double squares = 0.0;
    for (int batch = 0; batch < kBatches; ++batch) {
        products += (positions[batch] - positionMean) * (means[batch] - rankMean);
        squares += (positions[batch] - positionMean) * (positions[batch] - positionMean);
    }
    const double slope = products / squares;
    double residualSquares = 0.0;
    for (int batch = 0; batch < kBatches; ++batch) {
        const double residual = means[batch] - rankMean - slope * (positions[batch] - positionMean);
        residualSquares += residual * residual;
    }
    // Scatter a trillionth of what the line explains is rounding: the batches lie on the line, or all level.
    if (residualSquares <= 1e-12 * slope * products) {
        return slope == 0.0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), slope);
    }
    return slope / std::sqrt(residualSquares / (kBatches - 2) / squares);
}

}  // namespace

std::optional<DriftTest> DriftAlongRunOrder(std::span<const std::int64_t> microsecondsInRunOrder) {
    const std::span<const std::int64_t> times = microsecondsInRunOrder;
    const std::size_t n = times.size();
    if (n < 2) return std::nullopt;
    if (!(*std::min_element(times.begin(), times.end()) > 0)) return std::nullopt;
    DriftTest test;
    if (n < static_cast<std::size_t>(kFewestFadesForDrift)) return test;
    test.t = BatchTrendT(times);
    test.drifted = std::abs(test.t) > StudentQuantileWithTwoDegrees(0.9875);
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
