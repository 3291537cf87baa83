/*
 * Both functions hand one state's fade times to MedianInterval and differ only in the design
 * effect passed beside them.
 */
#include "timing/SeriesIntervals.h"

#include "timing/BlockDesignEffect.h"
#include "timing/SeriesStatistics.h"

namespace timing {

std::optional<FadeTimeInterval> SeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder, bool compositionOn) {
    // The times are filtered to one state, but the design effect is given every fade.
    return MedianInterval(FadeTimesUnder(fadesInRunOrder, compositionOn), BlockDesignEffect(fadesInRunOrder));
}

std::optional<FadeTimeInterval> CautiousSeriesMedianInterval(std::span<const FadeRecord> fadesInRunOrder,
                                                             bool compositionOn) {
    return MedianInterval(FadeTimesUnder(fadesInRunOrder, compositionOn),
                          BlockDesignEffectUpperBound(fadesInRunOrder));
}

}  // namespace timing
