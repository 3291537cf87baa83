#include "timing/StoppingRule.h"

#include <algorithm>
#include <cmath>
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
    double caution = 1.0;  // the stop looks at the interval's half-width on the log scale this many times over
};

// Stopping the moment the units' spread happens to look small would leave intervals that hold the truth less
// often than they say, so a comparison stops on its spread's upper 90 % bound, sqrt((K - 1) / chi²(0.10, K - 1))
// times the spread (chi² by Wilson and Hilferty's cube root), while it reports the interval itself.
double SpreadCaution(int units) {
    const double degrees = units - 1;
    const double spread = 2.0 / (9.0 * degrees);
    const double root = 1.0 - spread - 1.2815516 * std::sqrt(spread);
    return std::sqrt(degrees / (degrees * root * root * root));
}

std::optional<EstimateWithInterval> FigureSoughtBy(std::span<const FadeRecord> fades, bool compare) {
    if (fades.empty()) return std::nullopt;
    if (compare) {
        const std::optional<OffOnComparison> comparison = CompareOffOn(fades);
        if (!comparison || !comparison->interval) return std::nullopt;
        return EstimateWithInterval{*comparison->ratio, comparison->interval->lower, comparison->interval->upper,
                                    comparison->units >= kFewestUnitsBeforeStopping && EndsAtUnitBoundary(fades),
                                    SpreadCaution(comparison->units)};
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
    if (!figure || !figure->enough) return false;
    const double cautiousUpper = figure->estimate * std::pow(figure->upper / figure->estimate, figure->caution);
    const double cautiousLower = figure->estimate * std::pow(figure->lower / figure->estimate, figure->caution);
    return HalfWidth({figure->estimate, cautiousLower, cautiousUpper}) <= percent / 100.0 * figure->estimate;
}

}  // namespace timing
