#pragma once

#include <vector>

namespace bench {

struct Summary {
    double median;
    int minimum;
};

// Both need at least one sample.
Summary Summarise(std::vector<int> samples);
double MedianOf(std::vector<double> samples);

}  // namespace bench
