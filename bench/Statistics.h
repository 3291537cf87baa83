#pragma once

#include <vector>

namespace bench {

// The value at fraction `at` (0 to 1) of the sorted samples, interpolated between neighbours. Needs at least one
// sample.
double QuantileOf(std::vector<double> samples, double at);
double MedianOf(std::vector<double> samples);

}  // namespace bench
