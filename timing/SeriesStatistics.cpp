/*
 * Picks fade times out of the records and reduces them to summary figures. SummariseFadeTimes
 * sorts once and reads every figure from that order, while NearestRankPercentile serves a single
 * rank without a full sort; both take the rank from NearestRankIndex, so their percentiles agree.
 */
#include "timing/SeriesStatistics.h"

#include <algorithm>

#include "timing/Median.h"

namespace timing {
namespace {

// 0-based; `count` is at least 1.
std::size_t NearestRankIndex(std::size_t count, int percent) {
    const auto n = static_cast<std::int64_t>(count);
    // Adding 99 makes the division round up: 95 per cent of 10 values gives 1049 / 100 = rank 10,
    // index 9. At 0 per cent the clamp lifts rank 0 to 1, keeping the index from going below zero.
    return static_cast<std::size_t>(std::clamp<std::int64_t>((std::int64_t{percent} * n + 99) / 100, 1, n) - 1);
}

std::int64_t PercentileOfSorted(const std::vector<std::int64_t>& sorted, int percent) {
    if (sorted.empty()) return 0;
    return sorted[NearestRankIndex(sorted.size(), percent)];
}

}  // namespace

std::int64_t NearestRankPercentile(std::vector<std::int64_t> values, int percent) {
    // NearestRankIndex needs a count of at least 1, as clamping to 1..0 is undefined.
    if (values.empty()) return 0;
    // A block of a thousand fades has a quarter of a million steps: only the one rank is put in place.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(NearestRankIndex(values.size(), percent));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

FadeSummary SummariseFadeTimes(std::vector<std::int64_t> fadeMicroseconds) {
    if (fadeMicroseconds.empty()) return {};
    std::sort(fadeMicroseconds.begin(), fadeMicroseconds.end());
    return {
        .count = static_cast<int>(fadeMicroseconds.size()),
        .median = MedianOfSorted<std::int64_t>(fadeMicroseconds),
        .minimum = fadeMicroseconds.front(),
        .percentile95 = PercentileOfSorted(fadeMicroseconds, 95),
        .maximum = fadeMicroseconds.back(),
    };
}

std::vector<std::int64_t> FadeTimesUnder(std::span<const FadeRecord> fades, bool compositionOn) {
    std::vector<std::int64_t> microseconds;
    for (const FadeRecord& fade : fades) {
        if (fade.compositionOn == compositionOn) microseconds.push_back(FadeMicroseconds(fade));
    }
    return microseconds;
}

std::int64_t SlowestStepMicroseconds(const FadeRecord& fade) {
    std::int64_t slowest = StepMicroseconds(fade, 0);
    for (int step = 1; step < kFadeSteps; ++step) slowest = std::max(slowest, StepMicroseconds(fade, step));
    return slowest;
}

}  // namespace timing
