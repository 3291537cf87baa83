#include "bench/Statistics.h"

#include <algorithm>
#include <utility>

namespace bench {

double QuantileOf(std::vector<double> samples, double at) {
    std::sort(samples.begin(), samples.end());
    const double position = at * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<size_t>(position);
    const size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (position - static_cast<double>(below));
}

// Halfway between the two middle samples of an even count.
double MedianOf(std::vector<double> samples) { return QuantileOf(std::move(samples), 0.5); }

}  // namespace bench
