#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"
#include "timing/MedianInterval.h"

namespace timing {

// The interval of a state's median fade time, from a series' fades in the order they ran, widened by the
// series' design effect from block to block (BlockDesignEffect): what the memo, the chart and the stopping rule
// all show. A comparison's off/on ratio takes its interval from its units instead (OffOnComparison).
std::optional<FadeTimeInterval> SeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder, bool compositionOn);

// The same interval widened by the design effect's upper bound (BlockDesignEffectUpperBound) instead: what a
// plain series stops on, so that it does not stop where the blocks happened to look independent.
std::optional<FadeTimeInterval> CautiousSeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder,
                                                             bool compositionOn);

}  // namespace timing
