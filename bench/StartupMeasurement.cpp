#include "bench/StartupMeasurement.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "bench/ProcessMemory.h"
#include "bench/RawProcess.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"

namespace bench {
namespace {

constexpr double kGoalTimeRatio = 1.10;
constexpr double kGoalMemoryRatio = 1.2;
constexpr DWORD kPollMs = 1;
constexpr DWORD kAnswerTimeoutMs = 1000;
// After the window is painted, what start-up loaded settles before the working set is read.
constexpr DWORD kSettleMs = 300;

struct StartFigures {
    double milliseconds;
    double residentKb;
};

bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child : e2e::Children(window)) {
        if (IsWindowVisible(child) && !NothingToPaint(child)) return false;
    }
    return true;
}

// Shown and painted, judged alike for both programs: the window is visible, its thread has come back to its
// message loop (it answers WM_NULL) and neither it nor a visible child has anything left to paint.
bool ShownAndPainted(HWND window) {
    DWORD_PTR result = 0;
    return window && IsWindowVisible(window) &&
           SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kAnswerTimeoutMs, &result) &&
           NothingToPaint(window);
}

// Polls tightly from the moment of `start` until the process's window of `className` is shown and painted.
std::optional<double> MillisecondsToPainted(LARGE_INTEGER start, DWORD processId, const wchar_t* className) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(e2e::kDeadline.count());
    while (GetTickCount() < deadline) {
        if (ShownAndPainted(e2e::FindTopLevel(processId, className))) {
            LARGE_INTEGER now{};
            QueryPerformanceCounter(&now);
            return static_cast<double>(now.QuadPart - start.QuadPart) * 1000 / static_cast<double>(frequency.QuadPart);
        }
        Sleep(kPollMs);
    }
    return std::nullopt;
}

std::optional<double> ResidentKbAfterStart(DWORD processId, const wchar_t* exeFileName) {
    Sleep(kSettleMs);
    const MemorySample sample = ProcessMemory(processId, exeFileName).Sample();
    const auto bytes = sample.residentBytes.value_or(sample.workingSetBytes);
    if (bytes == 0) return std::nullopt;
    return static_cast<double>(bytes) / 1024;
}

std::optional<StartFigures> StartProgram() {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    e2e::App app;
    const auto milliseconds = MillisecondsToPainted(start, app.ProcessId(), L"TfrmMain");
    if (!milliseconds) return std::nullopt;
    const auto residentKb = ResidentKbAfterStart(app.ProcessId(), L"Vitrolux.exe");
    e2e::RequestClose(app.MainWindow(), e2e::CloseRequest::CloseMessage);
    if (!residentKb || app.WaitForExit() != 0u) return std::nullopt;
    return StartFigures{*milliseconds, *residentKb};
}

std::optional<StartFigures> StartRawWindow() {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    RawProcess raw(RAW_WINDOW_EXE);
    if (!raw.Started()) return std::nullopt;
    const auto milliseconds = MillisecondsToPainted(start, raw.ProcessId(), L"RawWindow");
    if (!milliseconds) return std::nullopt;
    const auto residentKb = ResidentKbAfterStart(raw.ProcessId(), L"RawWindow.exe");
    PostMessageW(e2e::FindTopLevel(raw.ProcessId(), L"RawWindow"), WM_CLOSE, 0, 0);
    if (!residentKb || !raw.WaitForExit(static_cast<DWORD>(e2e::kDeadline.count()))) return std::nullopt;
    return StartFigures{*milliseconds, *residentKb};
}

bool Failed(const char* what) {
    std::printf("startup: %s\n", what);
    return false;
}

bool ReportRatio(const char* what, const char* unit, const std::vector<double>& program,
                 const std::vector<double>& raw, double goal) {
    const double programMedian = MedianOf(program);
    const double rawMedian = MedianOf(raw);
    const double ratio = programMedian / rawMedian;
    const bool met = ratio <= goal;
    std::printf("  %s: Vitrolux median %.1f %s, RawWindow median %.1f %s, ratio %.3f (goal <= %.2f): %s\n", what,
                programMedian, unit, rawMedian, unit, ratio, goal, met ? "PASS" : "MISS");
    return met;
}

}  // namespace

bool MeasureStartup(const Options& options) {
    // The first start of each fills Wine's caches and is not counted.
    if (!StartProgram() || !StartRawWindow()) return Failed("the warm-up run failed");
    std::printf("startup: CreateProcess to the main window shown and painted, and the resident size %lu ms later;\n"
                "  %d runs of each, interleaved, wineserver running\n",
                kSettleMs, options.runs);
    std::printf("  run  Vitrolux ms  RawWindow ms  Vitrolux KB  RawWindow KB\n");
    std::vector<double> programMs, rawMs, programKb, rawKb;
    for (int run = 1; run <= options.runs; ++run) {
        // Alternating which goes first keeps a drift of the machine from favouring either.
        std::optional<StartFigures> program;
        std::optional<StartFigures> raw;
        if (run % 2) {
            program = StartProgram();
            raw = StartRawWindow();
        } else {
            raw = StartRawWindow();
            program = StartProgram();
        }
        if (!program) return Failed("a start of Vitrolux failed");
        if (!raw) return Failed("a start of RawWindow failed");
        programMs.push_back(program->milliseconds);
        rawMs.push_back(raw->milliseconds);
        programKb.push_back(program->residentKb);
        rawKb.push_back(raw->residentKb);
        std::printf("  %3d  %11.1f  %12.1f  %11.0f  %12.0f\n", run, program->milliseconds, raw->milliseconds,
                    program->residentKb, raw->residentKb);
        std::fflush(stdout);
    }
    const bool timeMet = ReportRatio("start to painted", "ms", programMs, rawMs, kGoalTimeRatio);
    const bool memoryMet = ReportRatio("resident size after start", "KB", programKb, rawKb, kGoalMemoryRatio);
    return timeMet && memoryMet;
}

}  // namespace bench
