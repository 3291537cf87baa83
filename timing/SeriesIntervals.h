#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"
#include "timing/FadeTimeRatio.h"
#include "timing/MedianInterval.h"

namespace timing {

// The intervals of a series' figures, from its fades in the order they ran, each widened by the series' design
// effect from block to block (BlockDesignEffect): what the memo, the chart and the stopping rule all show.

// The median fade time of the fades under one state, with its interval.
std::optional<FadeTimeInterval> SeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder, bool compositionOn);

// The off/on ratio of a comparison.
std::optional<OffOnRatio> SeriesOffOnRatio(std::span<const FadeRecord> fadesInRunOrder);

}  // namespace timing
