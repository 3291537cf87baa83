#pragma once

#include <utility>
#include <vector>

namespace bench {

// The value at fraction `at` (0 to 1) of the sorted samples, interpolated between neighbours. Needs at least one
// sample.
double QuantileOf(std::vector<double> samples, double at);
double MedianOf(std::vector<double> samples);

// The distribution-free interval of the median of `samples` at 95 % or a little more: from the k-th smallest to
// the k-th largest, k the largest rank whose binomial tail stays within 2.5 %. Needs at least 6 samples.
std::pair<double, double> MedianInterval(std::vector<double> samples);

}  // namespace bench
