/*
 * Ranks times through a sorted list of their indices, so the times stay untouched and each rank
 * can be written back at its time's own position.
 */
#include "timing/MidRanks.h"

#include <algorithm>
#include <numeric>

namespace timing {

std::vector<double> MidRanks(std::span<const std::int64_t> times) {
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    std::vector<double> ranks(times.size());
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && times[order[end]] == times[order[first]]) ++end;
        // The tied times hold ranks first + 1 to end.
        const double shared = (static_cast<double>(first) + 1 + static_cast<double>(end)) / 2;
        // For 30, 10, 30 the tie spans first = 1 to end = 3 and shares 2.5, giving 2.5, 1, 2.5.
        for (std::size_t i = first; i < end; ++i) ranks[order[i]] = shared;
        first = end;
    }
    return ranks;
}

}  // namespace timing
