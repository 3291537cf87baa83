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
};

// Every figure shown of a series, worked out once from its fades, for the memo, the chart and the clipboard to
// format: a state's figures for each composition state its counted fades ran under, in the order they first ran,
// and with both states the off/on comparison.
struct SeriesAnalysis {
    std::vector<FadeRecord> countedFades;  // in run order
    std::vector<StateAnalysis> states;
    std::optional<OffOnComparison> comparison;
};

// `longerThanBufferPeriod` tells a step that held the window's thread past one audio buffer period.
SeriesAnalysis AnalyseSeries(std::span<const FadeRecord> fadesInRunOrder,
                             bool (*longerThanBufferPeriod)(std::int64_t stepMicroseconds));

}  // namespace timing
