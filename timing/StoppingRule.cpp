#include "timing/StoppingRule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "timing/ChiSquareBound.h"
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
    // Stopping the moment a spread happens to look small would leave intervals that hold the truth less often
    // than they say, so the stop looks at an interval other than the one reported: a comparison at a wider
    // one, a plain series at one whose spread rests on many more degrees of freedom.
    double cautiousLower = 0.0;
    double cautiousUpper = 0.0;
};

// A comparison stops on its units' spread at its upper 90 % bound: the interval's half-width on the log scale
// sqrt((K - 1) / chi²(0.10, K - 1)) times over.
EstimateWithInterval WithSpreadCaution(double ratio, double lower, double upper, int units, bool enough) {
    const double caution = std::sqrt(VarianceUpperBoundFactor(units - 1));
    return {ratio, lower, upper, enough, ratio * std::pow(lower / ratio, caution), ratio * std::pow(upper / ratio, caution)};
}

std::optional<EstimateWithInterval> FigureSoughtBy(std::span<const FadeRecord> fades, bool compare) {
    if (fades.empty()) return std::nullopt;
    if (compare) {
        const std::optional<OffOnComparison> comparison = CompareOffOn(fades);
        if (!comparison || !comparison->interval) return std::nullopt;
        return WithSpreadCaution(*comparison->ratio, comparison->interval->lower, comparison->interval->upper,
                                 comparison->units,
                                 comparison->units >= kFewestUnitsBeforeStopping && EndsAtUnitBoundary(fades));
    }
    const bool state = fades.front().compositionOn;
    std::vector<std::int64_t> times = FadeTimesUnder(fades, state);
    const std::optional<FadeTimeInterval> interval = SeriesMedianInterval(fades, state);
    const FadeSummary summary = SummariseFadeTimes(std::move(times));
    if (!interval || summary.median <= 0) return std::nullopt;
    // A median stops on the interval from batches of ten fades; none, and it goes on.
    const std::optional<FadeTimeInterval> stopping = StoppingSeriesMedianInterval(fades, state);
    const FadeTimeInterval stoppingInterval = stopping.value_or(*interval);
    return EstimateWithInterval{static_cast<double>(summary.median),
                                static_cast<double>(interval->lower),
                                static_cast<double>(interval->upper),
                                stopping && fades.size() % kFadesPerBlock == 0,
                                static_cast<double>(stoppingInterval.lower),
                                static_cast<double>(stoppingInterval.upper)};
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
    return HalfWidth({figure->estimate, figure->cautiousLower, figure->cautiousUpper}) <=
           percent / 100.0 * figure->estimate;
}

}  // namespace timing
