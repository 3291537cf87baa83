/*
 * Times the same fade in Vitrolux and in the bare RawFade program, one new process per figure, and
 * compares the medians. RawFade reports its time and window size through a pipe, while Vitrolux is
 * driven through its windows and its time is read from the result block in its memo. A warm-up
 * round first checks that both windows have the same size. The timed runs then take turns, with an
 * earlier build as an optional third contender, and one failed run ends the whole measurement.
 */
#include "bench/FadeMeasurement.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/EarlierBuild.h"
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

// Starts RawFade, has it fade once and parses the line it prints. Each failure on the way, from
// the pipe to the parsing, ends in an empty result.
std::optional<RawFadeResult> RunRawFade() {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return std::nullopt;
    // Only the write end is meant for the child; the read end stays with this process.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES applies to all three handles, so input and error are passed on
    // explicitly although only the output is redirected.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcessW may write into its command line, hence a modifiable string and not a literal.
    std::wstring commandLine = e2e::QuotedArgument(e2e::WindowsPath(RAW_FADE_EXE));
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child now holds its own copy. If this one stayed open, the read loop below would never
    // see the end of the pipe.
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
            // A process that showed no confirmation or overran the deadline is ended here, which
            // closes its end of the pipe so that the read below can finish.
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
    // Expects text such as "4210 1920x1080". Output that is empty, because the process did not
    // start or was killed before printing, fails here too.
    if (std::sscanf(output.c_str(), "%d %ldx%ld", &result.milliseconds, &result.window.cx, &result.window.cy) != 3) {
        return std::nullopt;
    }
    return result;
}

// `exe`: the Windows path of another build's Vitrolux.exe; empty: this build's.
std::optional<int> RunProgramFade(const std::wstring& exe = L"") {
    e2e::App app({.arguments = {}, .showCommand = std::nullopt, .exe = exe});
    HWND window = app.WaitForMainWindow();
    if (!window) return std::nullopt;
    // The confirmation is opened and accepted as a user would do it; the memo is read only after
    // AnswerConfirmation has reported success.
    HWND dialog = e2e::OpenConfirmation(app.ProcessId(), window);
    if (!dialog || !e2e::AnswerConfirmation(dialog, IDOK, window)) return std::nullopt;
    const auto blocks = e2e::FindResultBlocks(e2e::WindowText(e2e::ResultsMemo(window)));
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    app.WaitForExit();
    // A new process that faded once must show exactly one block; another number means the figure
    // cannot be tied to this fade.
    if (blocks.size() != 1) return std::nullopt;
    const int milliseconds = e2e::SecondsTextToMilliseconds(blocks.front().seconds);
    // A negative value stands for no usable time and becomes an empty result, so it never enters a
    // median.
    return milliseconds >= 0 ? std::optional<int>(milliseconds) : std::nullopt;
}

// The outer size of the maximised main window, borders included, for comparison with the size
// RawFade prints.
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

// Needs at least one run, since the minimum and medians below are taken from the collected times.
bool MeasureFade(const Options& options) {
    // The first processes of a session fill Wine's caches; they are not counted, and they check that both
    // windows are maximised to the same size.
    const std::optional<SIZE> programWindow = ProgramMaximisedSize();
    const std::optional<RawFadeResult> warmUp = RunRawFade();
    if (!programWindow || !warmUp || !RunProgramFade()) return Failed("the warm-up run failed");
    // Fades over windows of different sizes would not be comparable, so a mismatch ends the
    // measurement before anything is timed.
    if (programWindow->cx != warmUp->window.cx || programWindow->cy != warmUp->window.cy) {
        std::printf("fade: the windows differ: Vitrolux maximised %ldx%ld, RawFade %ldx%ld\n", programWindow->cx,
                    programWindow->cy, warmUp->window.cx, warmUp->window.cy);
        return false;
    }
    // An empty path must stay empty: below, emptiness means that there is no earlier build to run.
    const std::wstring earlierExe = options.earlierExe.empty() ? L"" : e2e::WindowsPath(options.earlierExe);
    // The order is fixed: 0 is this build, 1 is RawFade and 2, if added, the earlier build. The
    // table columns, the failure texts and the medians rely on these positions.
    std::vector<std::function<std::optional<int>()>> contenders = {
        [] { return RunProgramFade(); },
        [] {
            const auto result = RunRawFade();
            return result ? std::optional<int>(result->milliseconds) : std::nullopt;
        },
    };
    if (!earlierExe.empty()) {
        if (!RunProgramFade(earlierExe)) return Failed("the warm-up run of the earlier build failed");
        contenders.push_back([earlierExe] { return RunProgramFade(earlierExe); });
    }
    const auto count = contenders.size();
    std::printf("fade: 256 opacity assignments on a maximised %ldx%ld window, %d runs of each, interleaved\n",
                programWindow->cx, programWindow->cy, options.runs);
    std::printf("  run  Vitrolux ms  RawFade ms%s\n", earlierExe.empty() ? "" : "  earlier ms");

    std::vector<std::vector<double>> times(count);
    for (int run = 1; run <= options.runs; ++run) {
        // Rotating which goes first keeps a drift of the machine from favouring any of them.
        for (size_t turn = 0; turn < count; ++turn) {
            // With three contenders, run 1 goes 1, 2, 0, run 2 goes 2, 0, 1 and run 3 goes 0, 1,
            // 2.
            const size_t contender = (static_cast<size_t>(run) + turn) % count;
            const std::optional<int> milliseconds = contenders[contender]();
            if (!milliseconds) return Failed(contender == 1 ? "a run of RawFade gave no figure"
                                                            : "a run of Vitrolux gave no result block");
            times[contender].push_back(*milliseconds);
        }
        std::printf("  %3d", run);
        // Printed by position and not in the order of running, so the columns match the heading.
        for (const auto& contender : times) std::printf("  %10.0f", contender.back());
        std::printf("\n");
        std::fflush(stdout);
    }

    const double programMedian = MedianOf(times[0]);
    const double rawMedian = MedianOf(times[1]);
    const double ratio = programMedian / rawMedian;
    std::printf("  Vitrolux: median %.1f ms, minimum %.0f ms\n", programMedian,
                *std::min_element(times[0].begin(), times[0].end()));
    std::printf("  RawFade:  median %.1f ms, minimum %.0f ms\n", rawMedian,
                *std::min_element(times[1].begin(), times[1].end()));
    // Medians of 4200 and 4100 ms give 1.024 and pass; 4400 against 4100 gives 1.073 and misses.
    bool met = ratio <= kGoalRatio;
    std::printf("  median ratio Vitrolux/RawFade: %.3f (goal <= %.2f): %s\n", ratio, kGoalRatio,
                met ? "PASS" : "MISS");
    // The report stands left of the && so that it is printed even when the goal against RawFade
    // was missed.
    if (count > 2) met = ReportAgainstEarlierBuild("fade", "ms", times[0], times[2]) && met;
    return met;
}

}  // namespace bench
