#pragma once
#include <optional>
#include <span>

#include "timing/FadeRecord.h"

namespace timing {

// A comparison stops from half its asked units on, at most this many and at least kUnitsAimedAt where it asks as
// many: a long run does not stop on a spread that a few units only seem to show. A plain series stops on no
// interval before kFewestFadesForMedianInterval fades (SeriesIntervals.h).
inline constexpr int kMostUnitsBeforeStopping = 20;

// The fewest complete units before a comparison that asks for `unitsAsked` may stop.
int FewestUnitsBeforeStopping(int unitsAsked);

// What the rule decided after the latest fade. The figure a series is after is, in a comparison, the off/on ratio;
// in a series of one state, the median fade time of the state it started in. Stopping the moment a spread happens
// to look small would leave intervals that hold the truth less often than they say, so the rule looks at an
// interval other than the one reported: a comparison's with its units' spread at its upper 90 % bound, a median's
// from batches of ten fades, whose spread rests on many more degrees of freedom (StoppingSeriesMedianInterval).
// Only the width counts, never whether a ratio's interval leaves
// out 1, so that stopping early does not lean the verdict either way. The most fades are the caller's to keep to.
struct StopCheck {
    // The series is at a place where it may stop: a plain series every kFadesBetweenStopChecks fades once it prints a
    // median interval, a comparison where its last fade completes a unit and from the fewest units on.
    bool mayStop = false;
    std::optional<double> relativeHalfWidth;  // of the interval the rule looks at, max(hi - est, est - lo) / est
    bool known = false;                       // may stop, and no wider than asked
};

// From the counted fades in run order.
StopCheck CheckStop(std::span<const FadeRecord> countedFades, bool compare, double percent, int fewestUnits);

}  // namespace timing
