#include "bench/ReportCostMeasurement.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/Statistics.h"
#include "reports/BufferPeriod.h"
#include "reports/SeriesReport.h"
#include "timing/SeriesAnalysis.h"
#include "timing/FadeRecord.h"

namespace bench {
namespace {

constexpr int kFadesPerState = 1000;
constexpr int kBlockLength = 5;
constexpr double kGoalMilliseconds = 50;
constexpr int kMostRuns = 21;

// Steps of about 0.7 ms with a long tail now and then, as under Wine; "on" a little slower; units of A B B A
// blocks as a comparison runs them. A fixed seed: the same fades every run.
std::vector<timing::FadeRecord> SyntheticCompareSeries() {
    std::mt19937 random(18);
    std::lognormal_distribution<double> step(0, 0.25);
    std::vector<timing::FadeRecord> fades;
    bool leader = true;
    for (int unit = 1; unit <= kFadesPerState / (2 * kBlockLength); ++unit, leader = !leader) {
        for (const bool on : {leader, !leader, !leader, leader}) {
            for (int fade = 0; fade < kBlockLength; ++fade) {
                timing::FadeRecord record;
                record.series = 1;
                record.compositionOn = on;
                record.unit = unit;
                record.seed = 18;
                record.blockLength = kBlockLength;
                record.firstAfterSwitch = fade == 0 && !fades.empty() && fades.back().compositionOn != on;
                std::int64_t ticks = 0;
                for (std::int64_t& after : record.elapsedTicksAfterStep) {
                    ticks += static_cast<std::int64_t>((on ? 7'300 : 7'000) * step(random));
                    after = ticks;
                }
                fades.push_back(record);
            }
        }
    }
    return fades;
}

double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

bool MeasureReportCost(const Options& options) {
    const std::vector<timing::FadeRecord> fades = SyntheticCompareSeries();
    const int count = std::min(options.runs, kMostRuns);
    std::printf("cost: the memo report of a %d + %d fade comparison (synthetic fades), %d times\n", kFadesPerState,
                kFadesPerState, count);
    std::vector<double> times;
    std::size_t length = 0;
    for (int run = 0; run < count; ++run) {
        LARGE_INTEGER start{};
        LARGE_INTEGER end{};
        QueryPerformanceCounter(&start);
        const std::wstring report = reports::SeriesReport(
            timing::AnalyseSeries(fades, timing::AudioBufferSetting{}),
            {.plannedFades = static_cast<int>(fades.size()), .compare = true, .warmUp = true}, L".");
        QueryPerformanceCounter(&end);
        length = report.size();
        times.push_back(Milliseconds(start, end));
    }
    const double median = MedianOf(times);
    const bool met = median < kGoalMilliseconds;
    std::printf("  median %.2f ms, slowest %.2f ms for a report of %zu characters (goal < %.0f ms): %s\n", median,
                *std::max_element(times.begin(), times.end()), length, kGoalMilliseconds, met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
