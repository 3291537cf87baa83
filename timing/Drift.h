#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace timing {

struct DriftTest {
    double tau = 0.0;  // Kendall's tau-b of the times against their run order
    double z = 0.0;    // S over its standard deviation under "no trend"
    bool drifted = false;
    // The last fade's time over the first's on the Theil-Sen line of the log times (the median of all pairwise
    // slopes, times n - 1, taken back from logarithms), e.g. 1.12 for about 12 % slower at the end. Half a
    // million slopes for a thousand fades cost more than the rest of a report together, so only worked out
    // when the times drifted; 1 otherwise.
    double lastOverFirst = 1.0;
};

// Whether fade times trend with the order they ran in: Kendall's rank correlation, its S taken to the normal
// distribution with the variance corrected for tied times, 95 % two-sided (|z| > 1.959964). Below 10 fades
// the normal approximation is too coarse to rely on and the answer is always "no drift"; with fewer than 2
// times, or a time that is not positive, there is nothing to say at all.
std::optional<DriftTest> DriftAlongRunOrder(std::span<const std::int64_t> microsecondsInRunOrder);

}  // namespace timing
