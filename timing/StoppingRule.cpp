/*
 * Decides whether a series that runs until its result is known within a percentage may end now. A
 * comparison is judged on the interval of its off/on ratio, a plain series on that of its median.
 * Both checks give a relative half-width and say whether the series stands at a place where it
 * could stop; CheckStop then sets known only when the place is right and the width small enough.
 */
#include "timing/StoppingRule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "timing/BlockLength.h"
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
};

// The wider side counts, since an interval need not be symmetric: 200 with bounds 190 and 214
// gives 14 / 200 = 0.07. The estimate must be above zero.
double RelativeHalfWidthOf(const EstimateWithInterval& figure) {
    return std::max(figure.upper - figure.estimate, figure.estimate - figure.lower) / figure.estimate;
}

// A comparison stops on its units' spread at its upper 90 % bound: the interval's half-width on the log scale
// sqrt((K - 1) / chi²(0.10, K - 1)) times over.
StopCheck ComparisonCheck(std::span<const FadeRecord> fades, int fewestUnits) {
    StopCheck check;
    const std::optional<OffOnComparison> comparison = CompareOffOn(fades);
    if (!comparison || !comparison->interval) return check;
    check.mayStop = comparison->units >= fewestUnits && EndsAtUnitBoundary(fades);
    const double ratio = *comparison->ratio;
    const double caution = std::sqrt(VarianceUpperBoundFactor(comparison->units - 1));
    // Raising bound / ratio to the power of caution stretches its log by that factor: with caution
    // 1.5, an upper bound 1.21 times the ratio moves out to 1.331 times.
    check.relativeHalfWidth =
        RelativeHalfWidthOf({ratio, ratio * std::pow(comparison->interval->lower / ratio, caution),
                             ratio * std::pow(comparison->interval->upper / ratio, caution)});
    return check;
}

// A median stops on its interval from batches of ten fades, and only where the printed one exists too.
StopCheck PlainSeriesCheck(std::span<const FadeRecord> fades) {
    StopCheck check;
    // Needs at least one fade, which CheckStop sees to before it calls.
    const bool state = fades.front().compositionOn;
    const FadeSummary summary = SummariseFadeTimes(FadeTimesUnder(fades, state));
    const std::optional<FadeTimeInterval> printed = SeriesMedianInterval(fades, state);
    const std::optional<FadeTimeInterval> stopping = StoppingSeriesMedianInterval(fades, state);
    // The median is the divisor of the relative width, so one of zero gives no width, and the
    // series goes on.
    if (!printed || !stopping || summary.median <= 0) return check;
    check.mayStop = fades.size() % kFadesBetweenStopChecks == 0;
    check.relativeHalfWidth = RelativeHalfWidthOf({static_cast<double>(summary.median),
                                                   static_cast<double>(stopping->lower),
                                                   static_cast<double>(stopping->upper)});
    return check;
}

}  // namespace

int FewestUnitsBeforeStopping(int unitsAsked) {
    // Half the units asked, held between two bounds. The next line keeps a short comparison from
    // needing more units than were asked, except that the fewest an interval needs wins over that.
    const int fewest = std::clamp(unitsAsked / 2, kUnitsAimedAt, kMostUnitsBeforeStopping);
    return std::max(std::min(fewest, unitsAsked), kFewestUnitsForInterval);
}

StopCheck CheckStop(std::span<const FadeRecord> countedFades, bool compare, double percent, int fewestUnits) {
    if (countedFades.empty()) return {};
    StopCheck check = compare ? ComparisonCheck(countedFades, fewestUnits) : PlainSeriesCheck(countedFades);
    // 5 per cent is met by a half-width of 0.05 or less. A check without a width leaves known
    // false.
    check.known = check.mayStop && check.relativeHalfWidth && *check.relativeHalfWidth <= percent / 100.0;
    return check;
}

}  // namespace timing
