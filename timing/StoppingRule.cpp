#include "timing/StoppingRule.h"

#include <algorithm>
#include <vector>

#include "timing/OffOnComparison.h"
#include "timing/SeriesIntervals.h"
#include "timing/SeriesStatistics.h"
#include "timing/UnitContrasts.h"

namespace timing {
namespace {

struct EstimateWithInterval {
    double estimate = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    bool enough = false;  // fades or units to stop on
};

std::optional<EstimateWithInterval> FigureSoughtBy(std::span<const FadeRecord> fades, bool compare) {
    if (fades.empty()) return std::nullopt;
    if (compare) {
        const std::optional<OffOnComparison> comparison = CompareOffOn(fades);
        if (!comparison || !comparison->interval) return std::nullopt;
        return EstimateWithInterval{*comparison->ratio, comparison->interval->lower, comparison->interval->upper,
                                    comparison->units >= kFewestUnitsBeforeStopping && EndsAtUnitBoundary(fades)};
    }
    const bool state = fades.front().compositionOn;
    std::vector<std::int64_t> times = FadeTimesUnder(fades, state);
    const std::optional<FadeTimeInterval> interval = SeriesMedianInterval(fades, state);
    const FadeSummary summary = SummariseFadeTimes(std::move(times));
    if (!interval || summary.median <= 0) return std::nullopt;
    return EstimateWithInterval{static_cast<double>(summary.median), static_cast<double>(interval->lower),
                                static_cast<double>(interval->upper), summary.count >= kFewestFadesBeforeStopping};
}

double HalfWidth(const EstimateWithInterval& figure) {
    return std::max(figure.upper - figure.estimate, figure.estimate - figure.lower);
}

}  // namespace

std::optional<double> RelativeHalfWidth(std::span<const FadeRecord> fades, bool compare) {
    const std::optional<EstimateWithInterval> figure = FigureSoughtBy(fades, compare);
    if (!figure) return std::nullopt;
    return HalfWidth(*figure) / figure->estimate;
}

bool ResultKnownWithin(std::span<const FadeRecord> fades, bool compare, double percent) {
    const std::optional<EstimateWithInterval> figure = FigureSoughtBy(fades, compare);
    return figure && figure->enough &&
           HalfWidth(*figure) <= percent / 100.0 * figure->estimate;
}

}  // namespace timing
