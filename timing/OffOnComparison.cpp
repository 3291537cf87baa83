/*
 * Reduces a comparison's fades to one log contrast per unit, averages those and takes the result
 * back to a ratio. Early returns leave the ratio or interval empty while keeping the unit counts,
 * seed and block length already filled in.
 */
#include "timing/OffOnComparison.h"

#include <algorithm>
#include <cmath>

#include "timing/MeanInterval.h"
#include "timing/UnitContrasts.h"

namespace timing {

std::optional<OffOnComparison> CompareOffOn(std::span<const FadeRecord> countedFadesInRunOrder, FadeLogFigure figure) {
    const auto on =
        std::ranges::count_if(countedFadesInRunOrder, [](const FadeRecord& fade) { return fade.compositionOn; });
    // An empty span also ends here, with `on` at 0.
    if (on == 0 || on == std::ssize(countedFadesInRunOrder)) return std::nullopt;
    const UnitContrasts units = ContrastsOfUnits(countedFadesInRunOrder, figure);
    OffOnComparison comparison;
    comparison.units = static_cast<int>(units.contrasts.size());
    comparison.unitsLeftOut = units.unitsLeftOut;
    const auto inUnit =
        std::ranges::find_if(countedFadesInRunOrder, [](const FadeRecord& fade) { return fade.unit != 0; });
    // The first fade inside a unit speaks for the whole series; without one, both stay 0.
    if (inUnit != countedFadesInRunOrder.end()) {
        comparison.seed = inUnit->seed;
        comparison.blockLength = inUnit->blockLength;
    }
    const std::optional<MeanWithHalfWidth> mean = MeanWithTInterval(units.contrasts);
    if (!mean) return comparison;
    comparison.ratio = std::exp(mean->mean);
    if (comparison.units < kFewestUnitsForInterval || !mean->halfWidth) return comparison;
    // The bounds are symmetric only in logarithms: mean 0.1 with half-width 0.05 gives 1.051 to
    // 1.162 around 1.105.
    comparison.interval =
        RatioInterval{std::exp(mean->mean - *mean->halfWidth), std::exp(mean->mean + *mean->halfWidth)};
    return comparison;
}

}  // namespace timing
