/*
 * Computes a mean and its t half-width in two passes, the second needing the finished mean.
 */
#include "timing/MeanInterval.h"

#include <cmath>
#include <numeric>

#include "timing/StudentQuantile.h"

namespace timing {

std::optional<MeanWithHalfWidth> MeanWithTInterval(std::span<const double> values) {
    if (values.empty()) return std::nullopt;
    const auto count = static_cast<double>(values.size());
    MeanWithHalfWidth result{std::accumulate(values.begin(), values.end(), 0.0) / count, std::nullopt};
    // A single value would make the variance below 0 / 0.
    if (values.size() < 2) return result;
    double squares = 0.0;
    for (const double value : values) squares += (value - result.mean) * (value - result.mean);
    // For 1, 2, 3 the squares sum to 2, so the root is sqrt(2 / 2 / 3) = 0.577.
    result.halfWidth =
        StudentQuantile95(static_cast<int>(values.size()) - 1) * std::sqrt(squares / (count - 1) / count);
    return result;
}

}  // namespace timing
