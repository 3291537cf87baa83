/*
 * Averages the units' log contrasts and returns to ratios by exp. The result is filled in stages,
 * so a comparison with too few units still reports their count, the seed and whether first fades
 * were left out.
 */
#include "timing/OffOnComparison.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "timing/StudentQuantile.h"
#include "timing/UnitContrasts.h"

namespace timing {

std::optional<OffOnComparison> CompareOffOn(std::span<const FadeRecord> fadesInRunOrder) {
    const auto on = std::ranges::count_if(fadesInRunOrder, [](const FadeRecord& fade) { return fade.compositionOn; });
    if (on == 0 || on == std::ssize(fadesInRunOrder)) return std::nullopt;
    const UnitContrasts units = ContrastsOfUnits(fadesInRunOrder);
    const std::vector<double>& contrasts = units.contrasts;
    OffOnComparison comparison;
    comparison.units = static_cast<int>(contrasts.size());
    comparison.firstFadesLeftOut = units.firstFadesLeftOut;
    // Unit 0 marks a fade outside a comparison, so the seed comes from the first numbered one and
    // otherwise stays 0.
    const auto withSeed = std::ranges::find_if(fadesInRunOrder, [](const FadeRecord& fade) { return fade.unit != 0; });
    if (withSeed != fadesInRunOrder.end()) comparison.seed = withSeed->seed;
    if (contrasts.empty()) return comparison;
    const auto count = static_cast<double>(contrasts.size());
    const double mean = std::accumulate(contrasts.begin(), contrasts.end(), 0.0) / count;
    comparison.ratio = std::exp(mean);
    if (comparison.units < kFewestUnitsForInterval) return comparison;
    double squares = 0.0;
    for (const double contrast : contrasts) squares += (contrast - mean) * (contrast - mean);
    // The first division gives the contrasts' sample variance, the second that of their mean: 0.1,
    // 0.2 and 0.3 give 0.02 / 2 / 3, a standard error of about 0.058. The early return above keeps
    // count - 1 from being 0.
    const double halfWidth = StudentQuantile95(comparison.units - 1) * std::sqrt(squares / (count - 1) / count);
    // Symmetric only in logarithms: the ratio is the geometric mean of the two bounds, not their
    // midpoint.
    comparison.interval = RatioInterval{std::exp(mean - halfWidth), std::exp(mean + halfWidth)};
    return comparison;
}

}  // namespace timing
