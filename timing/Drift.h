#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace timing {

// Below this many fades no drift is named. The time a fade takes wanders over tens of fades, and a stretch of that
// wander looks just like a trend: on fades wandering as measured under Wine, a rank trend test that took
// neighbours as independent named a drift in 11 to 57 % of series of 20 to 1000 fades that had none. Four batches
// of fewer than 50 fades hold too little of the wander for the test below to keep under 5 %.
inline constexpr int kFewestFadesForDrift = 200;

struct DriftTest {
    // The slope of the four batches' mean ranks against their mean position, over its standard error; infinite
    // where the four lie exactly on a sloping line, 0 where there are too few fades.
    double t = 0.0;
    bool drifted = false;
    // The last fade's time over the first's on the Theil-Sen line of the log times (the median of all pairwise
    // slopes, times n - 1, taken back from logarithms), e.g. 1.12 for about 12 % slower at the end. Half a
    // million slopes for a thousand fades cost more than the rest of a report together, so only worked out
    // when the times drifted; 1 otherwise.
    double lastOverFirst = 1.0;
};

// Whether fade times trend with the order they ran in. The fades, ranked by time (ties sharing their mean rank),
// are cut into four batches of consecutive fades; the batches' mean ranks are fitted with a straight line
// against the batches' mean positions, and a drift is named when the slope's t (two degrees of freedom) passes
// Student's quantile for 1.25 % in each tail. A batch of 50 fades or more sees most of the wander, which then
// shows as the batches' scatter about the line instead of as a slope; the test's own level is 2.5 % so that with
// the wander batches cannot quite shed, false alarms stay under 5 %. With fewer than 2 times, or a time that is
// not positive, there is nothing to say at all.
std::optional<DriftTest> DriftAlongRunOrder(std::span<const std::int64_t> microsecondsInRunOrder);

}  // namespace timing
