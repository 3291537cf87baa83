#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"

namespace timing {

// Fewer complete units than this give a comparison's interval too rough to stop on; a plain series stops on no
// interval before kFewestFadesForMedianInterval fades (SeriesIntervals.h).
inline constexpr int kFewestUnitsBeforeStopping = 20;

// How wide the interval of the figure a series is after is, as a share of the figure: max(hi - est, est - lo)
// / est. A comparison is after the off/on ratio; a series of one state after the median fade time of the
// state it started in. None while there is no interval (too few fades, or in a comparison units) or no figure.
std::optional<double> RelativeHalfWidth(std::span<const FadeRecord> fades, bool compare);

// Whether the series may stop: the interval no wider than +/- `percent` per cent of its figure, a plain series
// only where a block of kFadesPerBlock fades ends, on its interval from short batches (StoppingSeriesMedianInterval),
// a comparison only when its last fade completes a unit and from
// kFewestUnitsBeforeStopping complete units on and with the interval widened for the chance that the units' spread
// only looks small (see StoppingRule.cpp). Only the width counts, never whether a ratio's interval leaves
// out 1, so that stopping early does not lean the verdict either way. The most fades are the caller's to keep to.
bool ResultKnownWithin(std::span<const FadeRecord> fades, bool compare, double percent);

}  // namespace timing
