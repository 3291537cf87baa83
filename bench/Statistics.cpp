#include "bench/Statistics.h"

#include <algorithm>

namespace bench {

Summary Summarise(std::vector<int> samples) {
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return {median, samples.front()};
}

}  // namespace bench
