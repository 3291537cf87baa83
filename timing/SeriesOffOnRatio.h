#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"
#include "timing/FadeTimeRatio.h"

namespace timing {

// The off/on ratio of a comparison's fades, given in the order they ran, with its interval widened by the
// fades' design effect from block to block: the figure the memo, the chart's title and the stopping rule share.
std::optional<OffOnRatio> SeriesOffOnRatio(std::span<const FadeRecord> fadesInRunOrder);

}  // namespace timing
