/*
 * Splits the fades by composition state, off times first, and passes both with the whole series'
 * design effect to OffOnFadeRatio.
 */
#include "timing/SeriesOffOnRatio.h"

#include "timing/BlockDesignEffect.h"
#include "timing/SeriesStatistics.h"

namespace timing {

std::optional<OffOnRatio> SeriesOffOnRatio(std::span<const FadeRecord> fadesInRunOrder) {
    return OffOnFadeRatio(FadeTimesUnder(fadesInRunOrder, false), FadeTimesUnder(fadesInRunOrder, true),
                          BlockDesignEffect(fadesInRunOrder));
}

}  // namespace timing
