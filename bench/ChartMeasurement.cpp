#include "bench/ChartMeasurement.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/ShownAndPainted.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

constexpr double kGoalMilliseconds = 100;
constexpr int kMostOpenings = 21;
constexpr UINT kShowChartCommand = 0x0130;
// 2000 fades take minutes under Wine; the wait ends as soon as the comparison's report is in the memo.
constexpr std::chrono::minutes kSeriesDeadline{60};

// From the menu command posted to the chart window visible, its thread back in its loop and nothing left to paint.
std::optional<double> OpenChart(DWORD processId, HWND mainWindow) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    PostMessageW(mainWindow, WM_SYSCOMMAND, kShowChartCommand, 0);
    const std::optional<double> milliseconds = MillisecondsToPainted(start, processId, L"VitroluxChart");
    if (!milliseconds) return std::nullopt;
    HWND chart = e2e::FindTopLevel(processId, L"VitroluxChart");
    PostMessageW(chart, WM_CLOSE, 0, 0);
    if (!e2e::WaitUntil([&] { return !IsWindow(chart); })) return std::nullopt;
    return milliseconds;
}

}  // namespace

bool MeasureChartOpening(const Options& options) {
    e2e::SystemDllReplacement standIn(e2e::WindowsPath(STANDIN_DWMAPI), L"dwmapi.dll");
    e2e::AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    e2e::App app({.arguments = {L"/series:1000", L"/compare"}, .showCommand = std::nullopt, .exe = L""});
    HWND window = app.WaitForMainWindow();
    std::printf("chart: a 1000-fade compare series, then \"Show Chart...\" to the chart window shown and painted\n");
    std::fflush(stdout);
    const bool seriesDone =
        window && e2e::WaitUntil(
                      [&] {
                          return e2e::WindowText(e2e::ResultsMemo(window)).find(L"* Aero Glass off/on: fades with") !=
                                 std::wstring::npos;
                      },
                      kSeriesDeadline, std::chrono::seconds(1));
    if (!seriesDone || !e2e::WaitUntilPainted(window)) {
        std::printf("  the series did not end with a comparison\n");
        return false;
    }
    // The first opening is counted too: nothing of the chart is made before the user asks for it.
    std::vector<double> openings;
    const int count = std::min(options.runs, kMostOpenings);
    for (int opening = 1; opening <= count; ++opening) {
        const std::optional<double> milliseconds = OpenChart(app.ProcessId(), window);
        if (!milliseconds) {
            std::printf("  opening %d: no chart window painted\n", opening);
            return false;
        }
        std::printf("  opening %d: %.1f ms\n", opening, *milliseconds);
        std::fflush(stdout);
        openings.push_back(*milliseconds);
    }
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    app.WaitForExit();
    const double median = MedianOf(openings);
    const bool met = median < kGoalMilliseconds;
    std::printf("  median of %d openings %.1f ms, first %.1f ms, slowest %.1f ms (goal < %.0f ms): %s\n", count,
                median, openings.front(), *std::max_element(openings.begin(), openings.end()), kGoalMilliseconds,
                met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
