#include "timing/SeriesStatistics.h"

#include <algorithm>

namespace timing {
namespace {

std::int64_t PercentileOfSorted(const std::vector<std::int64_t>& sorted, int percent) {
    if (sorted.empty()) return 0;
    const auto count = static_cast<std::int64_t>(sorted.size());
    const std::int64_t rank = std::clamp<std::int64_t>((std::int64_t{percent} * count + 99) / 100, 1, count);
    return sorted[static_cast<std::size_t>(rank - 1)];
}

}  // namespace

std::int64_t NearestRankPercentile(std::vector<std::int64_t> values, int percent) {
    std::sort(values.begin(), values.end());
    return PercentileOfSorted(values, percent);
}

FadeSummary SummariseFadeTimes(std::vector<std::int64_t> fadeMicroseconds) {
    if (fadeMicroseconds.empty()) return {};
    std::sort(fadeMicroseconds.begin(), fadeMicroseconds.end());
    const std::size_t count = fadeMicroseconds.size();
    const std::int64_t upperMiddle = fadeMicroseconds[count / 2];
    const std::int64_t lowerMiddle = fadeMicroseconds[(count - 1) / 2];
    return {
        .count = static_cast<int>(count),
        .median = lowerMiddle + (upperMiddle - lowerMiddle) / 2,
        .minimum = fadeMicroseconds.front(),
        .percentile95 = PercentileOfSorted(fadeMicroseconds, 95),
        .maximum = fadeMicroseconds.back(),
    };
}

std::int64_t SlowestStepMicroseconds(const FadeRecord& fade) {
    std::int64_t slowest = StepMicroseconds(fade, 0);
    for (int step = 1; step < kFadeSteps; ++step) slowest = std::max(slowest, StepMicroseconds(fade, step));
    return slowest;
}

}  // namespace timing
