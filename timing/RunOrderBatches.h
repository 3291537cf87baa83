#pragma once
#include <cstdint>
#include <span>

namespace timing {

// How many times more the mean of a state's fades varies than it would if the fades were independent, seen
// through `batches` runs of consecutive fades of nearly equal size in the order they ran: the spread of the
// batches' mean ranks, each weighted by its size, over the spread of single ranks (ranks among these times, ties
// sharing their mean rank, so that a burst of very slow fades counts as a few high ranks and no more). Fades
// that run close together are alike, and a batch much longer than the stretch over which they stay alike sees
// all of it; the estimate has batches - 1 degrees of freedom. 1 with all times equal or fewer than two batches'
// worth of times (one time a batch).
double RunOrderDesignEffect(std::span<const std::int64_t> timesInRunOrder, int batches);

}  // namespace timing
