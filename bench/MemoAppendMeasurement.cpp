#include "bench/MemoAppendMeasurement.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/EarlierBuild.h"
#include "bench/RawProcess.h"
#include "bench/ShownAndPainted.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

constexpr double kGoalRatio = 1.10;
constexpr size_t kMegabyte = 1024 * 1024;
constexpr size_t kPieceCharacters = 256 * 1024;
// What the switch adds under Windows version win10 (6.2 with composition on), after the line break that a text
// not ending in one needs. RawMemo appends the same.
constexpr wchar_t kInserted[] = L"\r\nAero effects cannot be turned off in Windows8, Aero is ON\r\n";
constexpr UINT kRawAppendRequest = WM_APP;

// Lines of 78 characters and CR LF, as a user's typing leaves them: no line break after the last one.
std::wstring UserText(size_t characters) {
    static const std::wstring kWords =
        L"the quick brown fox jumps over the lazy dog while the buffers fill and drain ";
    std::wstring text;
    text.reserve(characters + 80);
    for (int line = 1; text.size() < characters; ++line) {
        if (!text.empty()) text += L"\r\n";
        std::wstring row = std::to_wstring(line) + L": " + kWords + kWords;
        text += row.substr(0, 78);
    }
    return text;
}

// Times one SendMessage to another process's window, from the call to its return, in milliseconds.
double TimedSend(HWND window, UINT message) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    SendMessageW(window, message, 0, 0);
    return MillisecondsSince(start);
}

void ReplaceSelectionWithoutUndo(HWND edit, const wchar_t* text) {
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

// Puts the text into the edit control as typing would leave it, piece by piece at its end: a message's data
// crosses to another process through the wineserver, which takes no single request of megabytes.
bool SetUserText(HWND edit, const std::wstring& text) {
    e2e::SetWindowTextByMessage(edit, L"");
    for (size_t at = 0; at < text.size(); at += kPieceCharacters) {
        SendMessageW(edit, EM_SETSEL, at, at);
        ReplaceSelectionWithoutUndo(edit, text.substr(at, kPieceCharacters).c_str());
    }
    return static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) == text.size();
}

// After an append: the user's text, kept whole, then the inserted line on a line of its own. Then takes the
// insertion away again, as the user deleting it would, so that every append meets the same text.
bool CheckAndUndoAppend(HWND edit, const std::wstring& userText) {
    const bool appended = e2e::WindowText(edit) == userText + kInserted;
    SendMessageW(edit, EM_SETSEL, userText.size(), -1);
    ReplaceSelectionWithoutUndo(edit, L"");
    return appended && static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) == userText.size();
}

bool Failed(const char* what) {
    std::printf("memo-append: %s\n", what);
    return false;
}

// A running Vitrolux whose memo is appended to by a click of its composition switch.
struct ProgramMemo {
    const char* name;
    HWND window;
    HWND memo;
    HWND button;
};

std::optional<ProgramMemo> FindProgramMemo(const char* name, const e2e::App& app) {
    HWND window = app.WaitForMainWindow();
    if (!window) return std::nullopt;
    HWND button = e2e::FindChild(window, L"Button", L"Turn Aero off");
    if (!button || !IsWindowEnabled(button)) return std::nullopt;
    return ProgramMemo{name, window, e2e::ResultsMemo(window), button};
}

}  // namespace

bool MeasureMemoAppend(const Options& options) {
    e2e::AppDefaults version({L"win10", std::nullopt});
    e2e::App app;
    RawProcess raw(RAW_MEMO_EXE);
    std::optional<e2e::App> earlierApp;
    if (!options.earlierExe.empty()) {
        earlierApp.emplace(e2e::App::Options{.arguments = {}, .showCommand = std::nullopt,
                                             .exe = e2e::WindowsPath(options.earlierExe)});
    }
    const std::optional<ProgramMemo> program = FindProgramMemo("Vitrolux", app);
    if (!program) return Failed("Vitrolux did not show with its composition switch enabled");
    std::vector<ProgramMemo> programs{*program};
    if (earlierApp) {
        const std::optional<ProgramMemo> earlier = FindProgramMemo("earlier", *earlierApp);
        if (!earlier) return Failed("the earlier build did not show with its composition switch enabled");
        programs.push_back(*earlier);
    }
    HWND rawWindow = raw.Started() ? e2e::WaitForTopLevel(raw.ProcessId(), L"RawMemo") : nullptr;
    if (!rawWindow) return Failed("RawMemo did not show");
    HWND rawEdit = GetWindow(rawWindow, GW_CHILD);
    std::printf("memo-append: one switch click's append (SendMessage BM_CLICK, Windows version win10) against\n"
                "  RawMemo's EM_SETSEL + EM_REPLACESEL (SendMessage of its request), on user text in lines of 78\n"
                "  characters without a final line break; median of %d appends each, interleaved\n",
                options.runs);

    bool allMet = true;
    for (const size_t megabytes : {1, 10}) {
        const std::wstring userText = UserText(megabytes * kMegabyte);
        std::printf("  %zu MB (%zu characters; putting it in took", megabytes, userText.size());
        for (const ProgramMemo& program : programs) {
            LARGE_INTEGER start{};
            QueryPerformanceCounter(&start);
            if (!SetUserText(program.memo, userText)) return Failed("a memo did not take the whole text");
            std::printf(" %.1f s in %s,", MillisecondsSince(start) / 1000, program.name);
        }
        LARGE_INTEGER start{};
        QueryPerformanceCounter(&start);
        if (!SetUserText(rawEdit, userText)) return Failed("RawMemo's edit control did not take the whole text");
        std::printf(" %.1f s in RawMemo)\n", MillisecondsSince(start) / 1000);

        // One list of milliseconds per program, RawMemo's last.
        std::vector<std::vector<double>> appends(programs.size() + 1);
        std::vector<double>& baseline = appends.back();
        for (int append = 0; append < options.runs; ++append) {
            // Rotating which goes first keeps the repaint that an undo leaves behind from always meeting the same one.
            for (size_t turn = 0; turn < appends.size(); ++turn) {
                const size_t which = (static_cast<size_t>(append) + turn) % appends.size();
                if (which == programs.size()) {
                    baseline.push_back(TimedSend(rawWindow, kRawAppendRequest));
                    if (!CheckAndUndoAppend(rawEdit, userText)) {
                        return Failed("RawMemo's append lost text or misplaced its line");
                    }
                    continue;
                }
                appends[which].push_back(TimedSend(programs[which].button, BM_CLICK));
                if (!CheckAndUndoAppend(programs[which].memo, userText)) {
                    return Failed("Vitrolux's append lost text or misplaced its line");
                }
            }
        }
        const double programMs = MedianOf(appends[0]);
        const double rawMs = MedianOf(baseline);
        const double ratio = programMs / rawMs;
        const bool met = ratio <= kGoalRatio;
        std::printf("    Vitrolux %.2f ms, RawMemo %.2f ms, ratio %.3f (goal <= %.2f): %s\n", programMs, rawMs, ratio,
                    kGoalRatio, met ? "PASS" : "MISS");
        allMet = allMet && met;
        if (programs.size() > 1) {
            allMet = ReportAgainstEarlierBuild("  append", "ms", appends[0], appends[1]) && allMet;
        }
    }
    std::printf("  every append kept the whole text and put its line on a new line\n");
    for (const ProgramMemo& program : programs) e2e::RequestClose(program.window, e2e::CloseRequest::CloseMessage);
    PostMessageW(rawWindow, WM_CLOSE, 0, 0);
    app.WaitForExit();
    if (earlierApp) earlierApp->WaitForExit();
    raw.WaitForExit(static_cast<DWORD>(e2e::kDeadline.count()));
    return allMet;
}

}  // namespace bench
