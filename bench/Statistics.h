#pragma once

#include <vector>

namespace bench {

struct Summary {
    double median;
    int minimum;
};

// Needs at least one sample.
Summary Summarise(std::vector<int> samples);

}  // namespace bench
