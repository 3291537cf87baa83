#pragma once

#include <vector>

namespace bench {

// Needs at least one sample.
double MedianOf(std::vector<double> samples);

}  // namespace bench
