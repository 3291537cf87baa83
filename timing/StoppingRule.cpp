#include "timing/StoppingRule.h"

#include <algorithm>
#include <vector>

#include "timing/SeriesIntervals.h"
#include "timing/SeriesStatistics.h"

namespace timing {
namespace {

struct EstimateWithInterval {
    double estimate = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    int fewestFades = 0;  // in the state with the fewest
};

std::optional<EstimateWithInterval> FigureSoughtBy(std::span<const FadeRecord> fades, bool compare) {
    if (fades.empty()) return std::nullopt;
    if (compare) {
        const std::optional<OffOnRatio> ratio = SeriesOffOnRatio(fades);
        if (!ratio || !ratio->interval) return std::nullopt;
        const auto on = std::ranges::count_if(fades, [](const FadeRecord& fade) { return fade.compositionOn; });
        return EstimateWithInterval{ratio->estimate, ratio->interval->lower, ratio->interval->upper,
                                    static_cast<int>(std::min(on, std::ssize(fades) - on))};
    }
    const bool state = fades.front().compositionOn;
    std::vector<std::int64_t> times = FadeTimesUnder(fades, state);
    const std::optional<FadeTimeInterval> interval = SeriesMedianInterval(fades, state);
    const FadeSummary summary = SummariseFadeTimes(std::move(times));
    if (!interval || summary.median <= 0) return std::nullopt;
    return EstimateWithInterval{static_cast<double>(summary.median), static_cast<double>(interval->lower),
                                static_cast<double>(interval->upper), summary.count};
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
    return figure && figure->fewestFades >= kFewestFadesBeforeStopping &&
           HalfWidth(*figure) <= percent / 100.0 * figure->estimate;
}

}  // namespace timing
