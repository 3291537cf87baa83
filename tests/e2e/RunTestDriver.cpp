/*
 * Drives "Run Test" through window messages and turns what the program shows back into values a
 * test can compare. A run goes from the button click through the confirmation to the moment the
 * main thread answers messages again, with the local time read on both sides. The memo's text is
 * then cut into result blocks, whose heading time and seconds text the conversions at the end make
 * comparable as numbers. Failure comes back as null, false, -1 or 0, not as a test assertion.
 */
#include "tests/e2e/RunTestDriver.h"

#include <commctrl.h>

#include <cwchar>
#include <regex>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

constexpr UINT kAnswerTimeoutMs = 100;

}  // namespace

bool AnswersMessages(HWND window) {
    // WM_NULL asks for nothing, so a nonzero return means only that the window's thread took the
    // message within the timeout.
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result) != 0;
}

HWND RunTestButton(HWND mainWindow) { return FindChild(mainWindow, L"Button", L"Run Test"); }

HWND ResultsMemo(HWND mainWindow) {
    const auto memos = Children(mainWindow, L"Edit");
    return memos.empty() ? nullptr : memos.front();
}

HWND WaitForConfirmation(DWORD processId) {
    HWND dialog = nullptr;
    // The wait's own result can be dropped: the last poll leaves null in `dialog` if nothing was
    // found.
    WaitUntil([&] { return (dialog = FindDialog(processId, L"Information")) != nullptr; });
    return dialog;
}

HWND OpenConfirmation(DWORD processId, HWND mainWindow) {
    ClickButton(RunTestButton(mainWindow));
    return WaitForConfirmation(processId);
}

std::wstring ConfirmationMessage(HWND dialog) {
    // A message box keeps its text in the static control with the id 0xFFFF.
    if (HWND text = GetDlgItem(dialog, 0xFFFF)) return WindowText(text);
    // A task dialog shows its content as the longest of its texts (the others are empty or button captions).
    std::wstring longest;
    for (const std::wstring& text : StaticTexts(dialog)) {
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

bool AnswerConfirmation(HWND dialog, int buttonId, HWND mainWindow) {
    PressDialogButton(dialog, buttonId);
    // The handler runs on after the dialog has gone; the window answers only once it is back in its loop.
    return WaitUntil([&] { return !IsWindow(dialog); }) && WaitUntil([&] { return AnswersMessages(mainWindow); });
}

ConfirmedRun RunTestWithOk(DWORD processId, HWND mainWindow) {
    ConfirmedRun run{OpenConfirmation(processId, mainWindow), false, {}, {}};
    // Without a dialog nothing is pressed, and both times stay zero.
    if (!run.dialog) return run;
    GetLocalTime(&run.confirmed);
    run.ended = AnswerConfirmation(run.dialog, IDOK, mainWindow);
    GetLocalTime(&run.finished);
    return run;
}

bool ShowMainWindowAs(HWND mainWindow, int showCommand) {
    ShowWindow(mainWindow, showCommand);
    const bool maximise = showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE;
    // Only the maximised state is compared, so a command such as minimising waits just until the
    // window is not maximised.
    return WaitUntil([&] { return (IsZoomed(mainWindow) != FALSE) == maximise; });
}

int WindowAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    // Without LWA_ALPHA the alpha value is not in force, so -1 keeps that case apart from an
    // opaque 255.
    if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
    return alpha;
}

Selection MemoSelection(HWND memo) {
    // The pointer form: the packed return value cannot hold positions beyond 65535.
    DWORD start = 0;
    DWORD end = 0;
    SendAndWait(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

std::vector<ResultBlock> FindResultBlocks(const std::wstring& memoText) {
    // The three groups are the heading's time, the glass state and the seconds; text that departs
    // from this layout yields no block.
    static const std::wregex kBlock(
        L"AlphaBlend test \\(([^()\\r\\n]*)\\):\\r\\n"
        L"\\* Aero Glass is (ENABLED|NOT enabled!)\\r\\n"
        L"\\* AlphaBlend transition from 255 to 0 took ([^\\r\\n]*) seconds!\\r\\n");
    std::vector<ResultBlock> blocks;
    for (std::wsregex_iterator it(memoText.begin(), memoText.end(), kBlock), end; it != end; ++it) {
        const std::wsmatch& match = *it;
        blocks.push_back({static_cast<size_t>(match.position(0)), static_cast<size_t>(match.length(0)), match[1].str(),
                          match[2].str() == L"ENABLED", match[3].str()});
    }
    return blocks;
}

ULONGLONG LocalSecond(const SYSTEMTIME& time) {
    FILETIME file{};
    if (!SystemTimeToFileTime(&time, &file)) return 0;
    // FILETIME counts 100 ns units, so the division drops the milliseconds: 12:00:05.900 and
    // 12:00:05.000 give the same second.
    return (ULONGLONG{file.dwHighDateTime} << 32 | file.dwLowDateTime) / 10000000;
}

ULONGLONG LocalSecond(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return LocalSecond(time);
}

int SecondsTextToMilliseconds(const std::wstring& seconds) {
    static const std::wregex kSeconds(L"(\\d+)(?:[.,](\\d{1,3}))?");
    std::wsmatch match;
    if (!std::regex_match(seconds, match, kSeconds)) return -1;
    std::wstring fraction = match[2].str();
    // Padding on the right gives each digit its place: "0,5" becomes "500" and 500 ms, and "3" has
    // an empty fraction and gives 3000.
    fraction.resize(3, L'0');
    return std::stoi(match[1].str()) * 1000 + std::stoi(fraction);
}

}  // namespace e2e
