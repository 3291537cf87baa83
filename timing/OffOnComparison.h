#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "timing/FadeRecord.h"
#include "timing/UnitContrasts.h"

namespace timing {

// Fewer complete units than this give no interval for the off/on ratio.
inline constexpr int kFewestUnitsForInterval = 3;

struct RatioInterval {
    double lower = 1.0;
    double upper = 1.0;
};

// A comparison's off/on ratio of fade times, from the contrasts of its complete units (see UnitContrasts): the
// ratio is exp of their mean, and its 95 % interval exp of the t interval of that mean with K - 1 degrees of
// freedom. Each unit's order was drawn at random, so its contrast is the true log ratio plus noise whose sign the
// draw makes even; units are far enough apart that the wander, which the contrast cancels within the unit, leaves
// them close to independent.
struct OffOnComparison {
    int units = 0;         // complete ones
    int unitsLeftOut = 0;  // too short for a contrast (see UnitContrasts)
    std::uint32_t seed = 0;
    int blockLength = 0;
    std::optional<double> ratio;            // none without a complete unit
    std::optional<RatioInterval> interval;  // none with fewer than kFewestUnitsForInterval units
};

// From a comparison's counted fades in run order; nothing unless they hold both states. The ratio is of fade times,
// or of the figure given.
std::optional<OffOnComparison> CompareOffOn(std::span<const FadeRecord> countedFadesInRunOrder,
                                            FadeLogFigure figure = FadeLogTime);

}  // namespace timing
