#include "bench/FadeMeasurement.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/RawProcess.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

constexpr double kGoalRatio = 1.05;
constexpr DWORD kRawFadeDeadlineMs = 30000;
// RawFade's request to fade; see RawFade.cpp.
constexpr UINT kFadeRequest = WM_APP;

struct RawFadeResult {
    int milliseconds;
    SIZE window;
};

std::optional<RawFadeResult> RunRawFade() {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return std::nullopt;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = e2e::QuotedArgument(e2e::WindowsPath(RAW_FADE_EXE));
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);

    std::string output;
    if (started) {
        // Asked to fade as Vitrolux is: once its window shows and it waits for input.
        HWND window = e2e::WaitForTopLevel(process.dwProcessId, L"RawFade");
        HWND confirmation = nullptr;
        if (window && e2e::WaitUntil([&] { return e2e::AnswersMessages(window); })) {
            PostMessageW(window, kFadeRequest, 0, 0);
            confirmation = e2e::WaitForConfirmation(process.dwProcessId);
        }
        if (confirmation) e2e::PressDialogButton(confirmation, IDOK);
        // The output is one short line, far below the pipe's buffer, so the process never waits on it.
        if (!confirmation || WaitForSingleObject(process.hProcess, kRawFadeDeadlineMs) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        char buffer[256];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);

    RawFadeResult result{};
    if (std::sscanf(output.c_str(), "%d %ldx%ld", &result.milliseconds, &result.window.cx, &result.window.cy) != 3) {
        return std::nullopt;
    }
    return result;
}

std::optional<int> RunProgramFade() {
    e2e::App app;
    HWND window = app.WaitForMainWindow();
    if (!window) return std::nullopt;
    HWND dialog = e2e::OpenConfirmation(app.ProcessId(), window);
    if (!dialog || !e2e::AnswerConfirmation(dialog, IDOK, window)) return std::nullopt;
    const auto blocks = e2e::FindResultBlocks(e2e::WindowText(e2e::ResultsMemo(window)));
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    app.WaitForExit();
    if (blocks.size() != 1) return std::nullopt;
    const int milliseconds = e2e::SecondsTextToMilliseconds(blocks.front().seconds);
    return milliseconds >= 0 ? std::optional<int>(milliseconds) : std::nullopt;
}

std::optional<SIZE> ProgramMaximisedSize() {
    e2e::App app;
    HWND window = app.WaitForMainWindow();
    if (!window || !e2e::ShowMainWindowAs(window, SW_SHOWMAXIMIZED)) return std::nullopt;
    RECT frame{};
    GetWindowRect(window, &frame);
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    app.WaitForExit();
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

bool Failed(const char* what) {
    std::printf("fade: %s\n", what);
    return false;
}

}  // namespace

bool MeasureFade(const Options& options) {
    // The first processes of a session fill Wine's caches; they are not counted, and they check that both
    // windows are maximised to the same size.
    const std::optional<SIZE> programWindow = ProgramMaximisedSize();
    const std::optional<RawFadeResult> warmUp = RunRawFade();
    if (!programWindow || !warmUp || !RunProgramFade()) return Failed("the warm-up run failed");
    if (programWindow->cx != warmUp->window.cx || programWindow->cy != warmUp->window.cy) {
        std::printf("fade: the windows differ: Vitrolux maximised %ldx%ld, RawFade %ldx%ld\n", programWindow->cx,
                    programWindow->cy, warmUp->window.cx, warmUp->window.cy);
        return false;
    }
    std::printf("fade: 256 opacity assignments on a maximised %ldx%ld window, %d runs of each, interleaved\n",
                programWindow->cx, programWindow->cy, options.runs);
    std::printf("  run  Vitrolux ms  RawFade ms\n");

    std::vector<int> program;
    std::vector<int> raw;
    for (int run = 1; run <= options.runs; ++run) {
        // Alternating which goes first keeps a drift of the machine from favouring either.
        std::optional<int> programMs;
        std::optional<RawFadeResult> rawResult;
        if (run % 2) {
            programMs = RunProgramFade();
            rawResult = RunRawFade();
        } else {
            rawResult = RunRawFade();
            programMs = RunProgramFade();
        }
        if (!programMs) return Failed("a run of Vitrolux gave no result block");
        if (!rawResult) return Failed("a run of RawFade gave no figure");
        program.push_back(*programMs);
        raw.push_back(rawResult->milliseconds);
        std::printf("  %3d  %11d  %10d\n", run, *programMs, rawResult->milliseconds);
        std::fflush(stdout);
    }

    const Summary programSummary = Summarise(program);
    const Summary rawSummary = Summarise(raw);
    const double ratio = programSummary.median / rawSummary.median;
    std::printf("  Vitrolux: median %.1f ms, minimum %d ms\n", programSummary.median, programSummary.minimum);
    std::printf("  RawFade:  median %.1f ms, minimum %d ms\n", rawSummary.median, rawSummary.minimum);
    const bool met = ratio <= kGoalRatio;
    std::printf("  median ratio Vitrolux/RawFade: %.3f (goal <= %.2f): %s\n", ratio, kGoalRatio,
                met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
