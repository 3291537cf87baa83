#include "timing/MidRanks.h"

#include <algorithm>

namespace timing {

std::vector<double> MidRanks(std::span<const std::int64_t> times) {
    std::vector<std::int64_t> sorted(times.begin(), times.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> ranks;
    ranks.reserve(times.size());
    for (const std::int64_t time : times) {
        // The tied times hold ranks first + 1 to end.
        const auto [lowest, beyond] = std::equal_range(sorted.begin(), sorted.end(), time);
        const auto first = static_cast<double>(lowest - sorted.begin());
        const auto end = static_cast<double>(beyond - sorted.begin());
        ranks.push_back((first + 1 + end) / 2);
    }
    return ranks;
}

}  // namespace timing
