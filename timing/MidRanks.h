#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace timing {

// Each time's rank among the times, 1 for the shortest, tied times sharing the mean of the ranks they hold, in
// the order given: what a rank statistic sees, so that a burst of very slow fades counts as a few high ranks and
// no more.
std::vector<double> MidRanks(std::span<const std::int64_t> times);

}  // namespace timing
