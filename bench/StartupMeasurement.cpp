#include "bench/StartupMeasurement.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/EarlierBuild.h"
#include "bench/ProcessMemory.h"
#include "bench/ShownAndPainted.h"
#include "bench/RawProcess.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

// Judged against RawForm, the same window in bare Win32: what the program adds to what its window costs.
constexpr double kGoalTimeRatio = 1.10;
constexpr double kGoalMemoryRatio = 1.02;
// After the window is painted, what start-up loaded settles before the working set is read.
constexpr DWORD kSettleMs = 300;

struct StartFigures {
    double milliseconds;
    double residentKb;
};

std::optional<double> ResidentKbAfterStart(DWORD processId, const wchar_t* exeFileName) {
    Sleep(kSettleMs);
    const MemorySample sample = ProcessMemory(processId, exeFileName).Sample();
    const auto bytes = sample.residentBytes.value_or(sample.workingSetBytes);
    if (bytes == 0) return std::nullopt;
    return static_cast<double>(bytes) / 1024;
}

// `exe`: the Windows path of another build's Vitrolux.exe; empty: this build's.
std::optional<StartFigures> StartProgram(const std::wstring& exe) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    e2e::App app({.arguments = {}, .showCommand = std::nullopt, .exe = exe});
    const auto milliseconds = MillisecondsToPainted(start, app.ProcessId(), L"TfrmMain");
    if (!milliseconds) return std::nullopt;
    const auto residentKb = ResidentKbAfterStart(app.ProcessId(), L"Vitrolux.exe");
    e2e::RequestClose(app.MainWindow(), e2e::CloseRequest::CloseMessage);
    if (!residentKb || app.WaitForExit() != 0u) return std::nullopt;
    return StartFigures{*milliseconds, *residentKb};
}

// A baseline program: `exeName` is its file name, and its window class has the same name without ".exe".
std::optional<StartFigures> StartRaw(const char* unixPath, const std::wstring& exeName) {
    const std::wstring className = exeName.substr(0, exeName.size() - 4);
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    RawProcess raw(unixPath);
    if (!raw.Started()) return std::nullopt;
    const auto milliseconds = MillisecondsToPainted(start, raw.ProcessId(), className.c_str());
    if (!milliseconds) return std::nullopt;
    const auto residentKb = ResidentKbAfterStart(raw.ProcessId(), exeName.c_str());
    PostMessageW(e2e::FindTopLevel(raw.ProcessId(), className), WM_CLOSE, 0, 0);
    if (!residentKb || !raw.WaitForExit(static_cast<DWORD>(e2e::kDeadline.count()))) return std::nullopt;
    return StartFigures{*milliseconds, *residentKb};
}

struct Contender {
    const char* name;
    std::function<std::optional<StartFigures>()> start;
    std::vector<double> milliseconds;
    std::vector<double> residentKb;
};

// Reports the ratio of the program's median to a baseline's, against a goal when there is one, with the spread:
// each one's quartiles, and the 95 % interval of the median of the ratios within each run of the interleaving.
bool ReportRatio(const char* what, const char* unit, const std::vector<double>& program, const Contender& baseline,
                 const std::vector<double>& baselineValues, double goal) {
    const double programMedian = MedianOf(program);
    const double baselineMedian = MedianOf(baselineValues);
    const double ratio = programMedian / baselineMedian;
    const bool met = goal == 0 || ratio <= goal;
    std::printf("  %s: Vitrolux median %.1f %s (quartiles %.1f to %.1f), %s median %.1f %s (%.1f to %.1f), ratio %.3f",
                what, programMedian, unit, QuantileOf(program, 0.25), QuantileOf(program, 0.75), baseline.name,
                baselineMedian, unit, QuantileOf(baselineValues, 0.25), QuantileOf(baselineValues, 0.75), ratio);
    std::vector<double> perRun;
    for (size_t run = 0; run < program.size() && run < baselineValues.size(); ++run) {
        perRun.push_back(program[run] / baselineValues[run]);
    }
    if (perRun.size() >= 6) {
        const auto [lower, upper] = MedianInterval(perRun);
        std::printf("; per run %.3f, 95 %% interval %.3f to %.3f", MedianOf(perRun), lower, upper);
    }
    if (goal == 0) {
        std::printf(" (reported)\n");
    } else {
        std::printf(" (goal <= %.2f): %s\n", goal, met ? "PASS" : "MISS");
    }
    return met;
}

}  // namespace

bool MeasureStartup(const Options& options) {
    // Both windows open in the middle of the screen, where a bare X server leaves the pointer; a window that
    // opens under it gets a mouse move, which a start without a user's hand on the mouse would not see.
    SetCursorPos(0, 0);
    std::vector<Contender> contenders = {
        {"Vitrolux", [] { return StartProgram(L""); }, {}, {}},
        {"RawWindow", [] { return StartRaw(RAW_WINDOW_EXE, L"RawWindow.exe"); }, {}, {}},
        {"RawForm", [] { return StartRaw(RAW_FORM_EXE, L"RawForm.exe"); }, {}, {}},
    };
    if (!options.earlierExe.empty()) {
        const std::wstring earlier = e2e::WindowsPath(options.earlierExe);
        contenders.push_back({"earlier", [earlier] { return StartProgram(earlier); }, {}, {}});
    }
    const int count = static_cast<int>(contenders.size());
    // The first start of each fills Wine's caches and is not counted.
    for (Contender& contender : contenders) {
        if (!contender.start()) {
            std::printf("startup: the warm-up start of %s failed\n", contender.name);
            return false;
        }
    }
    std::printf("startup: CreateProcess to the main window shown and painted, and the resident size %lu ms later;\n"
                "  %d runs of each, interleaved, wineserver running\n  run",
                kSettleMs, options.runs);
    for (const Contender& contender : contenders) std::printf("  %9s ms", contender.name);
    for (const Contender& contender : contenders) std::printf("  %9s KB", contender.name);
    std::printf("\n");
    for (int run = 1; run <= options.runs; ++run) {
        // Rotating which goes first keeps a drift of the machine from favouring any of them.
        for (int turn = 0; turn < count; ++turn) {
            Contender& contender = contenders[static_cast<size_t>((run + turn) % count)];
            const auto figures = contender.start();
            if (!figures) {
                std::printf("startup: a start of %s failed\n", contender.name);
                return false;
            }
            contender.milliseconds.push_back(figures->milliseconds);
            contender.residentKb.push_back(figures->residentKb);
        }
        std::printf("  %3d", run);
        for (const Contender& contender : contenders) std::printf("  %12.1f", contender.milliseconds.back());
        for (const Contender& contender : contenders) std::printf("  %12.0f", contender.residentKb.back());
        std::printf("\n");
        std::fflush(stdout);
    }
    const Contender& program = contenders[0];
    const Contender& window = contenders[1];
    const Contender& form = contenders[2];
    bool met = ReportRatio("start to painted", "ms", program.milliseconds, form, form.milliseconds, kGoalTimeRatio);
    met = ReportRatio("resident size after start", "KB", program.residentKb, form, form.residentKb,
                      kGoalMemoryRatio) && met;
    // A bare layered window of the same size shows what the window and its controls cost the system.
    ReportRatio("start to painted", "ms", program.milliseconds, window, window.milliseconds, 0);
    ReportRatio("resident size after start", "KB", program.residentKb, window, window.residentKb, 0);
    if (count > 3) {
        const Contender& earlier = contenders[3];
        met = ReportAgainstEarlierBuild("start to painted", "ms", program.milliseconds, earlier.milliseconds) && met;
        met = ReportAgainstEarlierBuild("resident size after start", "KB", program.residentKb, earlier.residentKb) &&
              met;
    }
    return met;
}

}  // namespace bench
