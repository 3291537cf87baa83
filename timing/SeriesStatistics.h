#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "timing/FadeRecord.h"

namespace timing {

// The one percentile method of the program, nearest rank: the smallest value such that at least `percent`
// per cent of the values are less than or equal to it, i.e. the value of rank ceil(percent/100 * n) in
// ascending order, the rank held to 1..n. It is always one of the values, never an interpolation between
// two. 0 for no values.
std::int64_t NearestRankPercentile(std::vector<std::int64_t> values, int percent);

// Fade times in microseconds. The median of an even count is the mean of the two middle values, the half
// microsecond dropped. With no fades every figure is 0.
struct FadeSummary {
    int count = 0;
    std::int64_t median = 0;
    std::int64_t minimum = 0;
    std::int64_t percentile95 = 0;
    std::int64_t maximum = 0;
};

FadeSummary SummariseFadeTimes(std::vector<std::int64_t> fadeMicroseconds);

// The times of the fades that ran under one composition state, in microseconds and in the order they ran.
std::vector<std::int64_t> FadeTimesUnder(std::span<const FadeRecord> fades, bool compositionOn);

// The longest of a fade's 256 steps, in microseconds.
std::int64_t SlowestStepMicroseconds(const FadeRecord& fade);

}  // namespace timing
