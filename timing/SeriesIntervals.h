#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"
#include "timing/MedianInterval.h"

namespace timing {

// Below this many fades of a state no interval of its median is given. The time a fade takes wanders over tens
// of fades; measured under Wine, neighbouring fades correlated by 0.2 to 0.57 and the wander kept 0.9 of itself
// from fade to fade. A shorter series sees too little of that wander to tell how far its median may lie from the
// machine's: an interval there held the true median in fewer than 93 % of simulated series on at least one of the
// wandering fixtures (docs/statistics.md).
inline constexpr int kFewestFadesForMedianInterval = 100;

// The interval of a state's median fade time from a series' fades in the order they ran, what the memo and the
// chart show: the order-statistics interval widened by the design effect of the state's fades in a few long
// batches of consecutive fades (RunOrderDesignEffect, held at 1 or more), with Student's quantile for the
// batches' degrees of freedom. Four batches up to 249 fades, then one for every 50 fades up to ten: a batch of
// 25 fades or more sees wander slower than the fades' own, and few batches are paid for by the t quantile, not
// by an interval that is too narrow. A comparison's off/on ratio takes its interval from its units instead
// (OffOnComparison); the per-state medians of a comparison use this one on their own state's fades.
std::optional<FadeTimeInterval> SeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder, bool compositionOn);

// The same interval from batches of ten fades: what a plain series stops on. Its design effect rests on many
// degrees of freedom, so that looking again every five fades does not stop on a batch spread that happened to
// come out small, as stopping on the few long batches would; it sees less of the slowest wander, and the memo
// still prints the interval from the long batches. None below kFewestFadesForMedianInterval fades either.
std::optional<FadeTimeInterval> StoppingSeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder,
                                                             bool compositionOn);

}  // namespace timing
