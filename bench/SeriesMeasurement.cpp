/*
 * Measures fade series by driving the program from outside. One measurement times 256 clock
 * readings on their own and sets them against the median fade of series started from the command
 * line and read back from a CSV file. The other runs two series in one process through the system
 * menu and compares the medians parsed from the memo text. Both cap the number of pairs, return
 * false at the first failed pair, and otherwise judge a ratio against its goal.
 */
#include "bench/SeriesMeasurement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "bench/SeriesCsv.h"
#include "bench/Statistics.h"
#include "platform/CounterClock.h"
#include "platform/Stopwatch.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

constexpr double kReadingsGoal = 1.01;
constexpr double kPrecisionGoal = 0.03;
constexpr int kFadesPerSeries = 20;
constexpr int kMostPairs = 7;
constexpr int kReadingBlocks = 2001;
constexpr UINT kRunTestSeriesCommand = 0x0100;
constexpr int kSeriesCountEdit = 201;

std::vector<double> SeriesFades(int fades) {
    const std::wstring csv = TemporaryPath(L"vitrolux-bench-series.csv");
    // Without this, a run that wrote no file could be answered with the fades of an earlier run.
    DeleteFileW(csv.c_str());
    e2e::App app({.arguments = {L"/series:" + std::to_wstring(fades), L"/csv:" + csv, L"/exit"},
                  .showCommand = std::nullopt});
    // A timeout or a nonzero exit code gives an empty list, which the caller treats as a failed
    // pair.
    if (app.WaitForExit(std::chrono::seconds(300)) != std::optional<DWORD>(0)) return {};
    return MillisecondsOf(ReadCsvFades(csv));
}

// Runs all the fades in one process and reads the memo once at the end, taking one time from each
// result block. A missing window or a fade that does not end gives an empty list.
std::vector<double> SingleFades(int fades) {
    e2e::App app;
    HWND window = app.WaitForMainWindow();
    std::vector<double> times;
    if (!window) return times;
    for (int run = 0; run < fades; ++run) {
        if (!e2e::RunTestWithOk(app.ProcessId(), window).ended) return {};
    }
    for (const auto& block : e2e::FindResultBlocks(e2e::WindowText(e2e::ResultsMemo(window)))) {
        times.push_back(e2e::SecondsTextToMilliseconds(block.seconds));
    }
    e2e::RequestClose(window, e2e::CloseRequest::CloseButton);
    app.WaitForExit();
    return times;
}

// Microseconds that 256 stopwatch readings take, the median over many blocks.
double ReadingsMicroseconds() {
    platform::StopwatchTimebase timebase(platform::SystemCounterClock());
    std::vector<double> blocks;
    for (int block = 0; block < kReadingBlocks; ++block) {
        const std::int64_t start = timebase.Timestamp();
        std::int64_t last = start;
        for (int step = 0; step < 256; ++step) last = timebase.Timestamp();
        // A tick is a tenth of a microsecond here, so 1,234 ticks become 123.4.
        blocks.push_back(static_cast<double>(timebase.ToTicks(last - start)) / 10.0);
    }
    return MedianOf(blocks);
}

// The medians of every series report in the memo, in milliseconds ("* fade median 0.182 s").
std::vector<double> ReportedMedians(const std::wstring& memo) {
    static const std::wregex kMedian(L"\\* fade median (\\d+)[.,](\\d{3}) s");
    std::vector<double> medians;
    for (std::wsregex_iterator it(memo.begin(), memo.end(), kMedian), end; it != end; ++it) {
        // The whole seconds and the three decimals are parsed as separate integers, so the decimal
        // mark, point or comma, never reaches std::stod: "1.182" gives 1 * 1000 + 182 = 1182 ms.
        medians.push_back(std::stod((*it)[1].str()) * 1000 + std::stod((*it)[2].str()));
    }
    return medians;
}

// Runs a series from the system menu's dialog and waits until its report is in the memo.
bool RunMenuSeries(const e2e::App& app, HWND window, std::size_t reportsBefore) {
    // Posted rather than sent, so that this thread goes on at once and can look for the dialog.
    PostMessageW(window, WM_SYSCOMMAND, kRunTestSeriesCommand, 0);
    HWND dialog = nullptr;
    if (!e2e::WaitUntil([&] { return (dialog = e2e::FindDialog(app.ProcessId(), L"Run Test Series")) != nullptr; })) {
        return false;
    }
    e2e::SetWindowTextByMessage(GetDlgItem(dialog, kSeriesCountEdit), std::to_wstring(kFadesPerSeries));
    e2e::PressDialogButton(dialog, IDOK);
    // A growing number of reports is the sign of completion. For the second series the caller
    // passes 1, so the first report, still in the memo, does not end the wait early.
    return e2e::WaitUntil(
        [&] { return ReportedMedians(e2e::WindowText(e2e::ResultsMemo(window))).size() > reportsBefore; },
        std::chrono::seconds(300));
}

}  // namespace

bool MeasureSeriesReadings(const Options& options) {
    const int pairs = std::min(options.runs, kMostPairs);
    std::printf("series-readings: %d interleaved pairs of a %d-fade series and %d single Run Test fades\n", pairs,
                kFadesPerSeries, kFadesPerSeries);
    std::vector<double> seriesFades;
    std::vector<double> singleFades;
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::vector<double> series = SeriesFades(kFadesPerSeries);
        const std::vector<double> single = SingleFades(kFadesPerSeries);
        if (series.empty() || single.empty()) {
            std::printf("  pair %d failed\n", pair);
            return false;
        }
        std::printf("  pair %d: series median %.3f ms, single median %.1f ms\n", pair, MedianOf(series),
                    MedianOf(single));
        // Single fades are pooled over the pairs, so the final medians are taken over fades, not
        // over the pairs' medians: seven pairs of 20 give 140 of each kind.
        seriesFades.insert(seriesFades.end(), series.begin(), series.end());
        singleFades.insert(singleFades.end(), single.begin(), single.end());
    }
    const double readings = ReadingsMicroseconds();
    const double seriesMedian = MedianOf(seriesFades);
    // The readings are in microseconds and the fade in milliseconds, hence the division. A fade of
    // 182 ms with readings of 91 us gives (182 + 0.091) / 182 = 1.0005, within the goal.
    const double ratio = (seriesMedian + readings / 1000.0) / seriesMedian;
    std::printf("  256 stopwatch readings: %.1f us (median of %d blocks); series fade median %.3f ms\n", readings,
                kReadingBlocks, seriesMedian);
    std::printf("  (fade + readings) / fade: %.5f (goal <= %.2f): %s\n", ratio, kReadingsGoal,
                ratio <= kReadingsGoal ? "PASS" : "MISS");
    std::printf("  reported: series fade median / single Run Test fade median: %.3f\n",
                seriesMedian / MedianOf(singleFades));
    return ratio <= kReadingsGoal;
}

bool MeasureSeriesPrecision(const Options& options) {
    const int pairs = std::min(options.runs, kMostPairs);
    std::printf("series-precision: %d pairs of %d-fade series, each pair in one process\n", pairs, kFadesPerSeries);
    std::vector<double> differences;
    std::vector<double> spreads;
    for (int pair = 1; pair <= pairs; ++pair) {
        e2e::App app;
        HWND window = app.WaitForMainWindow();
        // The order matters: the second series starts only once the first has reported. When both
        // calls succeed, the memo has shown at least two medians, which the indexing below relies
        // on.
        if (!window || !RunMenuSeries(app, window, 0) || !RunMenuSeries(app, window, 1)) {
            std::printf("  pair %d failed\n", pair);
            return false;
        }
        const std::wstring memo = e2e::WindowText(e2e::ResultsMemo(window));
        const std::vector<double> medians = ReportedMedians(memo);
        // The difference is relative to the mean of the two medians: 180 and 184 ms give 4 / 182,
        // about 0.022, which is within the goal.
        const double difference = std::fabs(medians[0] - medians[1]) / ((medians[0] + medians[1]) / 2);
        differences.push_back(difference);
        // min and max of each series, from its report line, as the spread of single fades.
        static const std::wregex kRange(L"min (\\d+)[.,](\\d{3}) s, 95th percentile (\\d+)[.,](\\d{3}) s");
        for (std::wsregex_iterator it(memo.begin(), memo.end(), kRange), end; it != end; ++it) {
            const double minimum = std::stod((*it)[1].str()) * 1000 + std::stod((*it)[2].str());
            const double p95 = std::stod((*it)[3].str()) * 1000 + std::stod((*it)[4].str());
            // The upper end is the 95th percentile, not the maximum, and both series are divided
            // by the first one's median: 170 to 200 ms with a median of 180 gives 0.167. The
            // spreads are printed but do not affect the result.
            spreads.push_back((p95 - minimum) / medians[0]);
        }
        std::printf("  pair %d: medians %.0f and %.0f ms, difference %.4f of the median\n", pair, medians[0],
                    medians[1], difference);
        e2e::RequestClose(window, e2e::CloseRequest::CloseButton);
        app.WaitForExit();
    }
    const double median = MedianOf(differences);
    std::printf("  median difference of paired medians: %.4f (goal <= %.2f): %s\n", median, kPrecisionGoal,
                median <= kPrecisionGoal ? "PASS" : "MISS");
    std::printf("  reported: spread of single fades in a series, (95th percentile - minimum) / median: %.3f\n",
                MedianOf(spreads));
    return median <= kPrecisionGoal;
}

}  // namespace bench
