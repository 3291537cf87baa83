/*
 * Order statistics by sorting: samples come in by value, so the caller's vector keeps its order.
 */
#include "bench/Statistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bench {

double QuantileOf(std::vector<double> samples, double at) {
    std::sort(samples.begin(), samples.end());
    const double position = at * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<size_t>(position);
    // With `at` = 1, `below` is already the last index; the cap keeps the neighbour in range.
    const size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (position - static_cast<double>(below));
}

// Halfway between the two middle samples of an even count.
double MedianOf(std::vector<double> samples) { return QuantileOf(std::move(samples), 0.5); }

std::pair<double, double> MedianInterval(std::vector<double> samples) {
    std::ranges::sort(samples);
    const int n = static_cast<int>(samples.size());
    double below = 0;  // P(X < k) for X ~ Binomial(n, 1/2)
    double term = std::pow(0.5, n);
    int k = 0;
    while (below + term <= 0.025) {
        below += term;
        // Turns P(X = k) into P(X = k + 1).
        term = term * (n - k) / (k + 1);
        ++k;
    }
    // With 5 samples the first term, 1/32, already exceeds 0.025 and k stays 0, which would index
    // before the start.
    k = std::max(k, 1);
    // 20 samples give k = 6: the 6th and 15th smallest.
    return {samples[static_cast<std::size_t>(k - 1)], samples[static_cast<std::size_t>(n - k)]};
}

}  // namespace bench
