/*
 * Picks the fade times of one state out of the run, decides how many batches to cut them into and
 * widens the median's interval by the spread between those batches. The two public functions
 * differ in the batch count alone and share IntervalFromBatches.
 */
#include "timing/SeriesIntervals.h"

#include <algorithm>
#include <vector>

#include "timing/RunOrderBatches.h"
#include "timing/SeriesStatistics.h"
#include "timing/StudentQuantile.h"

namespace timing {
namespace {

constexpr int kFewestBatches = 4;
constexpr int kMostBatches = 10;
constexpr int kFadesPerLongBatch = 50;
constexpr int kFadesPerStoppingBatch = 10;

std::optional<FadeTimeInterval> IntervalFromBatches(std::vector<std::int64_t> times, int batches) {
    // Held at 1, since a smaller effect would narrow the interval. It must be worked out before
    // the times are moved into the next call.
    const double designEffect = std::max(1.0, RunOrderDesignEffect(times, batches));
    return MedianInterval(std::move(times), designEffect, StudentQuantile95(batches - 1));
}

}  // namespace

std::optional<FadeTimeInterval> SeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder, bool compositionOn) {
    std::vector<std::int64_t> times = FadeTimesUnder(fadesInRunOrder, compositionOn);
    const int count = static_cast<int>(times.size());
    if (count < kFewestFadesForMedianInterval) return std::nullopt;
    // 120 fades give 2, raised to 4 batches; 300 give 6; 700 give 14, held to 10.
    return IntervalFromBatches(std::move(times), std::clamp(count / kFadesPerLongBatch, kFewestBatches, kMostBatches));
}

std::optional<FadeTimeInterval> StoppingSeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder,
                                                             bool compositionOn) {
    std::vector<std::int64_t> times = FadeTimesUnder(fadesInRunOrder, compositionOn);
    if (std::ssize(times) < kFewestFadesForMedianInterval) return std::nullopt;
    // At least 100 fades are left here, so there are 10 batches or more: 137 fades give 13 batches
    // of 10 or 11.
    const int batches = static_cast<int>(times.size()) / kFadesPerStoppingBatch;
    return IntervalFromBatches(std::move(times), batches);
}

}  // namespace timing
