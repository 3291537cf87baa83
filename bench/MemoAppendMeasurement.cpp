#include "bench/MemoAppendMeasurement.h"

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

constexpr double kGoalRatio = 1.10;
constexpr int kAppendsPerSize = 7;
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

double Microseconds(LARGE_INTEGER start, LARGE_INTEGER stop) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(stop.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Times one SendMessage to another process's window, from the call to its return.
double TimedSend(HWND window, UINT message) {
    LARGE_INTEGER start{};
    LARGE_INTEGER stop{};
    QueryPerformanceCounter(&start);
    SendMessageW(window, message, 0, 0);
    QueryPerformanceCounter(&stop);
    return Microseconds(start, stop);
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

}  // namespace

bool MeasureMemoAppend(const Options&) {
    e2e::AppDefaults version({L"win10", std::nullopt});
    e2e::App app;
    RawProcess raw(RAW_MEMO_EXE);
    HWND window = app.WaitForMainWindow();
    HWND rawWindow = raw.Started() ? e2e::WaitForTopLevel(raw.ProcessId(), L"RawMemo") : nullptr;
    if (!window || !rawWindow) return Failed("Vitrolux or RawMemo did not show");
    HWND memo = e2e::ResultsMemo(window);
    HWND rawEdit = GetWindow(rawWindow, GW_CHILD);
    HWND button = e2e::FindChild(window, L"Button", L"Turn Aero off");
    if (!button || !IsWindowEnabled(button)) return Failed("the composition switch is not enabled");
    std::printf("memo-append: one switch click's append (SendMessage BM_CLICK, Windows version win10) against\n"
                "  RawMemo's EM_SETSEL + EM_REPLACESEL (SendMessage of its request), on user text in lines of 78\n"
                "  characters without a final line break; median of %d appends each, interleaved\n",
                kAppendsPerSize);

    bool allMet = true;
    for (const size_t megabytes : {1, 10}) {
        const std::wstring userText = UserText(megabytes * kMegabyte);
        LARGE_INTEGER start{};
        LARGE_INTEGER stop{};
        QueryPerformanceCounter(&start);
        const bool set = SetUserText(memo, userText);
        QueryPerformanceCounter(&stop);
        const double programSetSeconds = Microseconds(start, stop) / 1e6;
        QueryPerformanceCounter(&start);
        const bool rawSet = set && SetUserText(rawEdit, userText);
        QueryPerformanceCounter(&stop);
        if (!rawSet) return Failed("an edit control did not take the whole text");
        std::printf("  %zu MB (%zu characters; putting it in took %.1f s in Vitrolux, %.1f s in RawMemo)\n", megabytes,
                    userText.size(), programSetSeconds, Microseconds(start, stop) / 1e6);

        std::vector<double> program;
        std::vector<double> baseline;
        for (int append = 0; append < kAppendsPerSize; ++append) {
            program.push_back(TimedSend(button, BM_CLICK));
            if (!CheckAndUndoAppend(memo, userText)) return Failed("Vitrolux's append lost text or misplaced its line");
            baseline.push_back(TimedSend(rawWindow, kRawAppendRequest));
            if (!CheckAndUndoAppend(rawEdit, userText)) return Failed("RawMemo's append lost text or misplaced its line");
        }
        const double programMs = MedianOf(program) / 1000;
        const double rawMs = MedianOf(baseline) / 1000;
        const double ratio = programMs / rawMs;
        const bool met = ratio <= kGoalRatio;
        std::printf("    Vitrolux %.2f ms, RawMemo %.2f ms, ratio %.3f (goal <= %.2f): %s\n", programMs, rawMs, ratio,
                    kGoalRatio, met ? "PASS" : "MISS");
        allMet = allMet && met;
    }
    std::printf("  every append kept the whole text and put its line on a new line\n");
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    PostMessageW(rawWindow, WM_CLOSE, 0, 0);
    app.WaitForExit();
    raw.WaitForExit(static_cast<DWORD>(e2e::kDeadline.count()));
    return allMet;
}

}  // namespace bench
