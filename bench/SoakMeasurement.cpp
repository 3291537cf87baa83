/*
 * Repeats one action many times in a single Vitrolux process and checks the window and its memo
 * after each, so that a fault is reported with the step where it appeared. Both measurements take
 * a baseline as step 0, compare each new memo text with the one before, and feed memory samples to
 * a MemorySeries. A failed check returns at once, without the report or the orderly close; passing
 * needs both a flat series and exit code 0.
 */
#include "bench/SoakMeasurement.h"

#include <cstdio>
#include <string>

#include "bench/MemorySeries.h"
#include "bench/ProcessMemory.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

// The last step is sampled as well: 120 runs give samples at 0, 50, 100 and 120.
constexpr int kSampleEvery = 50;
// What a click of the switch adds under Windows version win10, which Wine reports as 6.2 with composition on.
constexpr wchar_t kSwitchLine[] = L"Aero effects cannot be turned off in Windows8, Aero is ON\r\n";

// The result is false every time, so a caller can print the problem and return in one statement.
bool Failed(const char* measurement, int step, const char* what) {
    std::printf("%s: step %d: %s\n", measurement, step, what);
    return false;
}

// Empty when `after` is `before` with exactly one well-formed result block and the empty line after it appended.
const char* OneBlockAppended(const std::wstring& before, const std::wstring& after) {
    // Text of unchanged length fails too, since a run has to add something.
    if (after.size() <= before.size() || after.compare(0, before.size(), before) != 0) {
        return "the text before the new block changed";
    }
    const std::wstring added = after.substr(before.size());
    const auto blocks = e2e::FindResultBlocks(added);
    if (blocks.size() != 1) return "the run did not append exactly one result block";
    // Position 0 rules out anything ahead of the block, and the comparison rules out anything but
    // one line break after it.
    if (blocks.front().position != 0 || added != added.substr(0, blocks.front().length) + L"\r\n") {
        return "the run appended more than its block and one line break";
    }
    if (e2e::SecondsTextToMilliseconds(blocks.front().seconds) < 0) return "the block's seconds are no number";
    return "";
}

// Returns an empty string, not null, when all is well, as OneBlockAppended does; callers test the
// first character.
const char* NormalAndOpaque(HWND window) {
    if (!IsWindowVisible(window)) return "the window is hidden";
    if (IsZoomed(window) || IsIconic(window)) return "the window is not normal";
    // 255 is full opacity, so a window left partly faded fails here.
    if (e2e::WindowAlpha(window) != 255) return "the window is not opaque";
    return "";
}

bool Closed(const char* measurement, e2e::App& app, HWND window) {
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    const auto exitCode = app.WaitForExit();
    if (exitCode == 0u) return true;
    std::printf("%s: Vitrolux did not end with exit code 0\n", measurement);
    return false;
}

}  // namespace

bool MeasureRunTestSoak(const Options& options) {
    const char* const name = "soak";
    e2e::App app;
    HWND window = app.WaitForMainWindow();
    if (!window || !e2e::WaitUntilPainted(window)) return Failed(name, 0, "the main window did not show");
    HWND memo = e2e::ResultsMemo(window);
    ProcessMemory memory(app.ProcessId(), L"Vitrolux.exe");
    MemorySeries series(name, "runs");
    std::printf("%s: %d \"Run Test\" confirmations in one process\n", name, options.soakRuns);

    std::wstring text = e2e::WindowText(memo);
    series.Add(0, text.size(), memory.Sample());
    for (int run = 1; run <= options.soakRuns; ++run) {
        HWND dialog = e2e::OpenConfirmation(app.ProcessId(), window);
        if (!dialog) return Failed(name, run, "no confirmation showed");
        if (!e2e::AnswerConfirmation(dialog, IDOK, window)) return Failed(name, run, "the run did not end");
        std::wstring after = e2e::WindowText(memo);
        if (const char* problem = OneBlockAppended(text, after); *problem) return Failed(name, run, problem);
        if (const char* problem = NormalAndOpaque(window); *problem) return Failed(name, run, problem);
        // The checked text becomes the next baseline, so each comparison covers a single run.
        text = std::move(after);
        if (run % kSampleEvery == 0 || run == options.soakRuns) series.Add(run, text.size(), memory.Sample());
    }
    std::printf("  every run appended one well-formed block and left the window normal and opaque\n");
    const bool flat = series.Report();
    // Closed stands left of &&, so the program is closed and its exit code checked even when the
    // series is not flat.
    return Closed(name, app, window) && flat;
}

bool MeasureSwitchSoak(const Options& options) {
    const char* const name = "switch";
    // Declared before app so that the setting exists when the process starts; locals are destroyed
    // in reverse order, so it also outlasts app.
    e2e::AppDefaults version({L"win10", std::nullopt});
    e2e::App app;
    HWND window = app.WaitForMainWindow();
    if (!window || !e2e::WaitUntilPainted(window)) return Failed(name, 0, "the main window did not show");
    HWND memo = e2e::ResultsMemo(window);
    // Looked up once by its starting caption; the handle stays in use after the clicks, when the
    // caption must read "Turn Aero OFF".
    HWND button = e2e::FindChild(window, L"Button", L"Turn Aero off");
    if (!button || !IsWindowEnabled(button)) return Failed(name, 0, "the composition switch is not enabled");
    ProcessMemory memory(app.ProcessId(), L"Vitrolux.exe");
    MemorySeries series(name, "clicks");
    std::printf("%s: %d clicks of the composition switch in one process (Windows version win10)\n", name,
                options.clicks);

    std::wstring text = e2e::WindowText(memo);
    series.Add(0, text.size(), memory.Sample());
    for (int click = 1; click <= options.clicks; ++click) {
        // Sent, not posted: the click's handler has run when SendMessage returns.
        SendMessageW(button, BM_CLICK, 0, 0);
        std::wstring after = e2e::WindowText(memo);
        // Full equality also catches a change to earlier text. kSwitchLine ends its own line, so
        // the extra line break stands for an empty line.
        if (after != text + kSwitchLine + L"\r\n") return Failed(name, click, "the click did not add its one line");
        if (e2e::WindowText(button) != L"Turn Aero OFF") return Failed(name, click, "the switch's caption is wrong");
        if (const char* problem = NormalAndOpaque(window); *problem) return Failed(name, click, problem);
        text = std::move(after);
        if (click % kSampleEvery == 0 || click == options.clicks) series.Add(click, text.size(), memory.Sample());
    }
    std::printf("  every click added its line\n");
    const bool flat = series.Report();
    return Closed(name, app, window) && flat;
}

}  // namespace bench
