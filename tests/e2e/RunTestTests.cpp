// "Run Test" in the real program with US English regional settings: the confirmation, Cancel, and the result
// blocks that OK appends, with the window put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

constexpr wchar_t kConfirmationMessage[] =
    L"This program runs a simple test of changing the AlphaBlend of the application window\r"
    L"from a max value of 255 to 0 (completely transparent).\r"
    L"The form will be maximized and the test may take up to 30 seconds to complete.\r"
    L"\r"
    L"Test results will be displayed in Test Results panel";

std::wstring BlockText(const ResultBlock& block) {
    return L"AlphaBlend test (" + block.dateTime + L"):\r\n* Aero Glass is " +
           (block.glassEnabled ? L"ENABLED" : L"NOT enabled!") + L"\r\n* AlphaBlend transition from 255 to 0 took " +
           block.seconds + L" seconds!\r\n";
}

// en_US: M/d/yyyy, then h:mm:ss with no leading zero and the designator after the time.
void ExpectUsDateTimeBetween(const std::wstring& text, const SYSTEMTIME& before, const SYSTEMTIME& after) {
    static const std::wregex kUsDateTime(L"([1-9]\\d?)/([1-9]\\d?)/(\\d{4}) ([1-9]\\d?):(\\d\\d):(\\d\\d) (AM|PM)");
    std::wsmatch match;
    ASSERT_TRUE(std::regex_match(text, match, kUsDateTime)) << ToUtf8(text);
    const int hour12 = std::stoi(match[4].str());
    ASSERT_LE(hour12, 12) << ToUtf8(text);
    const int hour = hour12 % 12 + (match[7].str() == L"PM" ? 12 : 0);
    const ULONGLONG shown = LocalSecond(std::stoi(match[3].str()), std::stoi(match[1].str()),
                                        std::stoi(match[2].str()), hour, std::stoi(match[5].str()),
                                        std::stoi(match[6].str()));
    EXPECT_GE(shown, LocalSecond(before)) << ToUtf8(text);
    EXPECT_LE(shown, LocalSecond(after)) << ToUtf8(text);
}

// The general number format: no trailing zeros, a decimal point only before a fraction.
void ExpectUsSecondsText(const std::wstring& seconds) {
    static const std::wregex kGeneral(L"(0|[1-9]\\d*)(\\.\\d*[1-9])?");
    EXPECT_TRUE(std::regex_match(seconds, kGeneral)) << ToUtf8(seconds);
    const int milliseconds = SecondsTextToMilliseconds(seconds);
    EXPECT_GT(milliseconds, 0) << ToUtf8(seconds);
    EXPECT_LT(milliseconds, 30000) << ToUtf8(seconds);
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = app_.WaitForMainWindow();
        ASSERT_NE(window_, nullptr) << "the main window did not show";
        memo_ = ResultsMemo(window_);
        ASSERT_NE(memo_, nullptr);
        GetWindowRect(window_, &normalFrame_);
    }

    // Runs one test to its end with OK; returns the local time just before it was confirmed.
    SYSTEMTIME RunConfirmed() {
        const ConfirmedRun run = RunTestWithOk(app_.ProcessId(), window_);
        EXPECT_NE(run.dialog, nullptr) << "no confirmation";
        if (run.dialog) {
            EXPECT_TRUE(run.ended) << "the test did not end";
        }
        return run.confirmed;
    }

    void ExpectWindowNormalAndOpaque() {
        EXPECT_FALSE(IsZoomed(window_));
        RECT frame{};
        GetWindowRect(window_, &frame);
        EXPECT_TRUE(EqualRect(&frame, &normalFrame_));
        EXPECT_EQ(WindowAlpha(window_), 255);
    }

    void ExpectCaretAtTheEndAndInView(size_t textLength) {
        const Selection selection = MemoSelection(memo_);
        EXPECT_EQ(selection.start, textLength);
        EXPECT_EQ(selection.end, textLength);
        // By lines: the edit control gives no position for the place just past its last character.
        const auto line = static_cast<int>(SendAndWait(memo_, EM_LINEFROMCHAR, textLength, 0));
        const auto firstVisible = static_cast<int>(SendAndWait(memo_, EM_GETFIRSTVISIBLELINE, 0, 0));
        EXPECT_GE(line, firstVisible) << "the end of the text is scrolled out above";
        EXPECT_LT(line, firstVisible + VisibleLines()) << "the end of the text is scrolled out below";
    }

    int VisibleLines() {
        const auto top = [&](int line) {
            const LRESULT index = SendAndWait(memo_, EM_LINEINDEX, line, 0);
            return static_cast<short>(HIWORD(SendAndWait(memo_, EM_POSFROMCHAR, index, 0)));
        };
        const int first = static_cast<int>(SendAndWait(memo_, EM_GETFIRSTVISIBLELINE, 0, 0));
        const int lineHeight = top(first + 1) - top(first);
        return lineHeight > 0 ? ClientSize(memo_).cy / lineHeight : 0;
    }

    App app_;
    HWND window_ = nullptr;
    HWND memo_ = nullptr;
    RECT normalFrame_{};
};

struct ConfirmationCase {
    const wchar_t* windowsVersion;
    const char* dialogKind;
};

void PrintTo(const ConfirmationCase& row, std::ostream* out) { *out << row.dialogKind; }

class RunTestConfirmation : public ::testing::TestWithParam<ConfirmationCase> {};

TEST_P(RunTestConfirmation, AsksFirstAndCancelChangesNothing) {
    AppDefaults version({.version = GetParam().windowsVersion, .dwmapiOverride = std::nullopt});
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    HWND memo = ResultsMemo(window);
    const std::wstring memoBefore = WindowText(memo);

    HWND dialog = OpenConfirmation(app.ProcessId(), window);
    ASSERT_NE(dialog, nullptr) << "no dialog captioned \"Information\"";
    EXPECT_EQ(ConfirmationMessage(dialog), kConfirmationMessage);
    EXPECT_EQ(VisibleButtonTexts(dialog), (std::vector<std::wstring>{L"OK", L"Cancel"}));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, GetDlgItem(dialog, IDOK)) << "OK is not the default";

    ASSERT_TRUE(AnswerConfirmation(dialog, IDCANCEL, window));
    EXPECT_EQ(WindowText(memo), memoBefore);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowAlpha(window), 255);
}

INSTANTIATE_TEST_SUITE_P(Wine, RunTestConfirmation,
                         ::testing::Values(ConfirmationCase{L"win7", "TaskDialog"},
                                           ConfirmationCase{L"winxp64", "MessageBox"}),
                         [](const auto& info) { return std::string(info.param.dialogKind); });

TEST_F(RunTest, OkAppendsOneResultBlockAndPutsTheWindowBack) {
    const std::wstring before = WindowText(memo_);
    const SYSTEMTIME confirmed = RunConfirmed();
    SYSTEMTIME ended{};
    GetLocalTime(&ended);

    const std::wstring after = WindowText(memo_);
    const auto blocks = FindResultBlocks(after);
    ASSERT_EQ(blocks.size(), 1u) << ToUtf8(after);
    // The start-up text ends in a line break, so the block goes right after it and one more follows.
    EXPECT_EQ(after, before + BlockText(blocks[0]) + L"\r\n");
    ExpectUsDateTimeBetween(blocks[0].dateTime, confirmed, ended);
    EXPECT_FALSE(blocks[0].glassEnabled) << "Wine's Windows 7 has no composition";
    ExpectUsSecondsText(blocks[0].seconds);

    ExpectWindowNormalAndOpaque();
    ExpectCaretAtTheEndAndInView(after.size());
}

// The program starts no thread of its own, and "Run Test" none for its fade: the window's thread does it all, and the
// counts are taken while the window is maximised for the fade as well as before and after.
TEST_F(RunTest, RunsOnTheProgramsOneThread) {
    EXPECT_EQ(ThreadCount(app_.ProcessId()), 1u) << "at start-up";
    HWND dialog = OpenConfirmation(app_.ProcessId(), window_);
    ASSERT_NE(dialog, nullptr) << "no confirmation";
    PressDialogButton(dialog, IDOK);
    size_t mostDuringTheFade = 0;
    bool sawTheFade = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!IsZoomed(window_)) return sawTheFade;
            sawTheFade = true;
            mostDuringTheFade = std::max(mostDuringTheFade, ThreadCount(app_.ProcessId()));
            return false;
        },
        kDeadline, std::chrono::milliseconds(1)))
        << "the window was never seen maximised for the fade";
    EXPECT_EQ(mostDuringTheFade, 1u);
    ASSERT_TRUE(WaitUntil([&] { return AnswersMessages(window_); }));
    EXPECT_EQ(ThreadCount(app_.ProcessId()), 1u) << "after the test";
}

TEST_F(RunTest, TwoRunsAppendTwoBlocksAndAMaximisedWindowEndsNormal) {
    const std::wstring before = WindowText(memo_);
    RunConfirmed();
    ASSERT_TRUE(ShowMainWindowAs(window_, SW_SHOWMAXIMIZED));
    const SYSTEMTIME secondConfirmed = RunConfirmed();
    SYSTEMTIME ended{};
    GetLocalTime(&ended);

    const std::wstring after = WindowText(memo_);
    const auto blocks = FindResultBlocks(after);
    ASSERT_EQ(blocks.size(), 2u) << ToUtf8(after);
    EXPECT_EQ(after, before + BlockText(blocks[0]) + L"\r\n" + BlockText(blocks[1]) + L"\r\n");
    ExpectUsDateTimeBetween(blocks[1].dateTime, secondConfirmed, ended);
    ExpectUsSecondsText(blocks[1].seconds);

    ExpectWindowNormalAndOpaque();
    ExpectCaretAtTheEndAndInView(after.size());
}

TEST_F(RunTest, PutsTheBlockOnANewLineAfterALargeTypedText) {
    // Lines of ordinary length: Wine re-wraps a whole paragraph on every change.
    const std::wstring line = std::wstring(78, L'x') + L"\r\n";
    std::wstring typed;
    while (typed.size() + line.size() < 200000) typed += line;
    typed.append(200000 - typed.size(), L'y');
    SetWindowTextByMessage(memo_, typed);
    ASSERT_EQ(WindowText(memo_).size(), 200000u);

    RunConfirmed();

    const std::wstring after = WindowText(memo_);
    const auto blocks = FindResultBlocks(after);
    ASSERT_EQ(blocks.size(), 1u);
    // The last line has text of its own: the line break goes before the block and none after it.
    EXPECT_TRUE(after == typed + L"\r\n" + BlockText(blocks[0]))
        << "text lost or misplaced; the block starts at " << blocks[0].position << " of " << after.size();
    ExpectWindowNormalAndOpaque();
    ExpectCaretAtTheEndAndInView(after.size());
}

// On a desktop whose window manager answers maximise and restore late, every run must still end normal, opaque
// and with the end of a long memo in view; on a bare display this holds trivially and the test stays cheap.
TEST_F(RunTest, TwentyRunsEachEndNormalOpaqueAndScrolledToTheEnd) {
    std::wstring typed;
    for (int line = 0; line < 60; ++line) typed += L"line " + std::to_wstring(line) + L"\r\n";
    SetWindowTextByMessage(memo_, typed);

    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunConfirmed();
        ExpectWindowNormalAndOpaque();
        ExpectCaretAtTheEndAndInView(WindowText(memo_).size());
        if (HasFailure()) break;
    }
    EXPECT_EQ(FindResultBlocks(WindowText(memo_)).size(), 20u);
}

}  // namespace
}  // namespace e2e
