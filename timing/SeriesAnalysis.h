#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "timing/Drift.h"
#include "timing/FadeRecord.h"
#include "timing/MedianInterval.h"
#include "timing/OffOnComparison.h"
#include "timing/SeriesStatistics.h"

namespace timing {

// What the audio probe went through during the fades of one state.
struct AudioAnalysis {
    AudioBufferSetting setting;
    platform::AudioThreadConditions conditions;  // those of the state's first fade
    std::int64_t periods = 0;
    std::int64_t missedPeriods = 0;
    std::int64_t worstLatenessMicroseconds = 0;
    // The median over the fades of each fade's own 99th percentile: a fade that went wrong does not make it.
    std::int64_t medianPercentile99LatenessMicroseconds = 0;
};

// What a series' fades say of one composition state, from its counted fades only.
struct StateAnalysis {
    bool compositionOn = false;
    std::vector<std::int64_t> fadeMicroseconds;  // in run order
    FadeSummary summary;
    std::optional<FadeTimeInterval> medianInterval;
    std::optional<DriftTest> drift;
    std::int64_t slowestStepMicroseconds = 0;
    std::int64_t steps = 0;
    std::int64_t stepsOverBufferPeriod = 0;
    std::int64_t percentile99StepMicroseconds = 0;
    int settlingFadesLeftOut = 0;  // of this state, run after a switch and not counted
    std::optional<AudioAnalysis> audio;  // when the audio probe ran during every counted fade
};

// Every figure shown of a series, worked out once from its fades, for the memo, the chart and the clipboard to
// format: a state's figures for each composition state its counted fades ran under, in the order they first ran,
// and with both states the off/on comparison.
struct SeriesAnalysis {
    AudioBufferSetting buffer;             // the user's, which the step and audio figures are measured against
    std::vector<FadeRecord> countedFades;  // in run order
    std::vector<StateAnalysis> states;
    std::optional<OffOnComparison> comparison;
    // The same paired units on each fade's worst lateness of the audio thread, where the probe ran.
    std::optional<OffOnComparison> audioComparison;
};

// The worst lateness is held at 10 us or more before its log is taken: a thread on time to the microsecond would
// otherwise have none, and below that the counter's readings say nothing.
inline constexpr std::int64_t kLeastComparedLatenessMicroseconds = 10;
double FadeLogWorstLateness(const FadeRecord& fade);

// The audio probe's figures of one window, as the state lines give them.
AudioAnalysis AnalyseAudio(std::span<const AudioFade> windows);

// The fades whose figures count: all but those that only let the desktop settle after a switch.
std::vector<FadeRecord> CountedFades(std::span<const FadeRecord> fadesInRunOrder);

// A step counts as holding the window's thread past one buffer period of `buffer`.
SeriesAnalysis AnalyseSeries(std::span<const FadeRecord> fadesInRunOrder, AudioBufferSetting buffer);

}  // namespace timing
