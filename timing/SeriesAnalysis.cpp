#include "timing/SeriesAnalysis.h"

#include <algorithm>

#include "timing/SeriesIntervals.h"

namespace timing {
namespace {

StateAnalysis AnalyseState(std::span<const FadeRecord> allFades, std::span<const FadeRecord> counted,
                           bool compositionOn, bool (*longerThanBufferPeriod)(std::int64_t)) {
    StateAnalysis state;
    state.compositionOn = compositionOn;
    state.fadeMicroseconds = FadeTimesUnder(counted, compositionOn);
    std::vector<std::int64_t> stepMicroseconds;
    stepMicroseconds.reserve(state.fadeMicroseconds.size() * kFadeSteps);
    for (const FadeRecord& fade : counted) {
        if (fade.compositionOn != compositionOn) continue;
        for (int step = 0; step < kFadeSteps; ++step) stepMicroseconds.push_back(StepMicroseconds(fade, step));
    }
    state.settlingFadesLeftOut = static_cast<int>(std::ranges::count_if(
        allFades, [&](const FadeRecord& fade) { return fade.settling && fade.compositionOn == compositionOn; }));
    state.summary = SummariseFadeTimes(state.fadeMicroseconds);
    state.medianInterval = SeriesMedianInterval(counted, compositionOn);
    state.drift = DriftAlongRunOrder(state.fadeMicroseconds);
    state.steps = std::ssize(stepMicroseconds);
    if (!stepMicroseconds.empty()) state.slowestStepMicroseconds = *std::ranges::max_element(stepMicroseconds);
    state.stepsOverBufferPeriod = std::ranges::count_if(stepMicroseconds, longerThanBufferPeriod);
    state.percentile99StepMicroseconds = NearestRankPercentile(std::move(stepMicroseconds), 99);
    return state;
}

}  // namespace

SeriesAnalysis AnalyseSeries(std::span<const FadeRecord> fadesInRunOrder,
                             bool (*longerThanBufferPeriod)(std::int64_t stepMicroseconds)) {
    SeriesAnalysis analysis;
    for (const FadeRecord& fade : fadesInRunOrder) {
        if (!fade.settling) analysis.countedFades.push_back(fade);
    }
    const std::span<const FadeRecord> counted = analysis.countedFades;
    if (counted.empty()) return analysis;
    const bool firstState = counted.front().compositionOn;
    for (const bool state : {firstState, !firstState}) {
        const bool ran = std::ranges::any_of(counted, [state](const FadeRecord& fade) { return fade.compositionOn == state; });
        if (ran) analysis.states.push_back(AnalyseState(fadesInRunOrder, counted, state, longerThanBufferPeriod));
    }
    analysis.comparison = CompareOffOn(counted);
    return analysis;
}

}  // namespace timing
