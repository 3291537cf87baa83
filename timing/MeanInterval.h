#pragma once
#include <optional>
#include <span>

namespace timing {

// The mean of values taken as independent draws, with the half-width of its two-sided 95 % t interval on
// count - 1 degrees of freedom; no half-width below two values. Nothing for no values.
struct MeanWithHalfWidth {
    double mean = 0.0;
    std::optional<double> halfWidth;
};

std::optional<MeanWithHalfWidth> MeanWithTInterval(std::span<const double> values);

}  // namespace timing
