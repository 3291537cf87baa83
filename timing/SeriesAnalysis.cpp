/*
 * Turns the fades of a series into the figures shown of it. AnalyseSeries first leaves out the
 * settling fades, then has AnalyseState work out each composition state that ran, and last
 * compares the two states on fade times and, if the probe ran throughout, on audio lateness. The
 * full run is still passed to AnalyseState, but only to count the settling fades of that state.
 */
#include "timing/SeriesAnalysis.h"

#include <algorithm>
#include <cmath>

#include "timing/Median.h"
#include "timing/SeriesIntervals.h"

namespace timing {
namespace {

StateAnalysis AnalyseState(std::span<const FadeRecord> allFades, std::span<const FadeRecord> counted,
                           bool compositionOn, AudioBufferSetting buffer) {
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
    state.stepsOverBufferPeriod = std::ranges::count_if(
        stepMicroseconds, [buffer](std::int64_t microseconds) { return buffer.PeriodExceededBy(microseconds); });
    // The step times are moved away here, so the figures that read them have to be taken above
    // this line.
    state.percentile99StepMicroseconds = NearestRankPercentile(std::move(stepMicroseconds), 99);
    std::vector<AudioFade> audio;
    for (const FadeRecord& fade : counted) {
        if (fade.compositionOn == compositionOn) audio.push_back(fade.audio);
    }
    // One counted fade without the probe leaves the state with no audio figures, rather than with
    // figures that cover part of its fades.
    if (!audio.empty() && std::ranges::all_of(audio, &AudioFade::probed)) state.audio = AnalyseAudio(audio);
    return state;
}

}  // namespace

double FadeLogWorstLateness(const FadeRecord& fade) {
    // With the floor of 10 us, latenesses of 0 and 7 both give log 10 and compare as equal, and
    // the log never meets zero.
    return std::log(static_cast<double>(std::max(fade.audio.worstLatenessMicroseconds, kLeastComparedLatenessMicroseconds)));
}

AudioAnalysis AnalyseAudio(std::span<const AudioFade> windows) {
    AudioAnalysis audio;
    if (windows.empty()) return audio;
    // Setting and conditions come from the first window alone; a later window that ran under
    // others does not show here.
    audio.setting = windows.front().setting;
    audio.conditions = windows.front().conditions;
    std::vector<std::int64_t> percentiles;
    for (const AudioFade& window : windows) {
        audio.periods += window.periods;
        audio.missedPeriods += window.missedPeriods;
        audio.worstLatenessMicroseconds = std::max(audio.worstLatenessMicroseconds, window.worstLatenessMicroseconds);
        // Kept per window rather than pooled: 99th percentiles of 40, 50 and 900 us give a median
        // of 50, while the worst lateness above still shows the bad window.
        percentiles.push_back(window.percentile99LatenessMicroseconds);
    }
    audio.medianPercentile99LatenessMicroseconds = Median(percentiles);
    return audio;
}

std::vector<FadeRecord> CountedFades(std::span<const FadeRecord> fadesInRunOrder) {
    std::vector<FadeRecord> counted;
    counted.reserve(fadesInRunOrder.size());
    for (const FadeRecord& fade : fadesInRunOrder) {
        if (!fade.settling) counted.push_back(fade);
    }
    return counted;
}

SeriesAnalysis AnalyseSeries(std::span<const FadeRecord> fadesInRunOrder, AudioBufferSetting buffer) {
    SeriesAnalysis analysis;
    analysis.buffer = buffer;
    analysis.countedFades = CountedFades(fadesInRunOrder);
    // A view into analysis.countedFades, so that vector must not change while the figures below
    // are worked out.
    const std::span<const FadeRecord> counted = analysis.countedFades;
    if (counted.empty()) return analysis;
    // The state of the first counted fade leads, a settling fade before it having no say. The
    // check for fades of a state keeps a plain series to a single entry.
    const bool firstState = counted.front().compositionOn;
    for (const bool state : {firstState, !firstState}) {
        const bool ran = std::ranges::any_of(counted, [state](const FadeRecord& fade) { return fade.compositionOn == state; });
        if (ran) analysis.states.push_back(AnalyseState(fadesInRunOrder, counted, state, buffer));
    }
    analysis.comparison = CompareOffOn(counted);
    if (std::ranges::all_of(counted, [](const FadeRecord& fade) { return fade.audio.probed; })) {
        analysis.audioComparison = CompareOffOn(counted, FadeLogWorstLateness);
    }
    return analysis;
}

}  // namespace timing
