// The series dialog on real controls, driven from a timer of the test's own thread while it is up.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ui/SeriesDialog.h"
#include "ui/SeriesDialogIds.h"

namespace layer_test {
namespace {

// The title search covers the top-level windows of other processes too, so a dialog of that name
// owned by another thread is turned away. #32770 is the system's class for dialogs.
HWND FindOwnDialog(const wchar_t* caption) {
    HWND dialog = FindWindowW(L"#32770", caption);
    return dialog && GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId() ? dialog : nullptr;
}

// Runs `drive` once on the dialog as soon as it is up, from inside its modal loop.
std::function<void(HWND)> pendingDrive;

// Ticks come through the dialog's message loop; until the dialog is visible the timer is left
// running to try again.
void CALLBACK DriveWhenUp(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindOwnDialog(L"Run Test Series");
    if (!dialog || !IsWindowVisible(dialog) || !pendingDrive) return;
    KillTimer(nullptr, timer);
    // Taken out and cleared before the call, because a moved-from function has no defined state
    // and a later tick must find nothing to run.
    auto drive = std::move(pendingDrive);
    pendingDrive = nullptr;
    drive(dialog);
}

// Blocks until the dialog closes, so `drive` has to bring about a closing command or the test does
// not return.
std::optional<SeriesChoice> AskDriven(bool compareAvailable, std::function<void(HWND)> drive) {
    pendingDrive = std::move(drive);
    // Without a window the system makes the timer's id, so the callback stops it by the id it is
    // handed. Ticks need a message loop, which the dialog supplies.
    SetTimer(nullptr, 0, 20, DriveWhenUp);
    return AskForSeries(nullptr, compareAvailable);
}

// Posted, not sent, so the drive finishes before the dialog acts on it, and messages posted
// earlier are handled first.
void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring Text(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

TEST(SeriesDialog, OffersTwentyFadesKeepingCompositionAndOkTakesThem) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_SERIES_COUNT)), L"20");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SERIES_KEEP), BST_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SERIES_COMPARE)));
        // The range comes back packed with the upper limit in the low word and the lower limit in
        // the high word.
        const LRESULT range = SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_GETRANGE, 0, 0);
        EXPECT_EQ(HIWORD(range), 2);
        EXPECT_EQ(LOWORD(range), 1000);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fadeCount, 20);
    EXPECT_FALSE(choice->compare);
    EXPECT_FALSE(choice->stopWhenKnown);
}

// The label is written when the dialog opens, from the range the count is checked against.
TEST(SeriesDialog, NamesTheRangeOfCountsAndTakesNoLongerNumber) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_SERIES_COUNT_LABEL)), L"&Number of fades (2 to 1000):");
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_SERIES_COUNT, EM_GETLIMITTEXT, 0, 0), 4);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(choice.has_value());
}

// Alt+S, as the dialog's own loop reads it, ticks the box; it is a tab stop of its own.
TEST(SeriesDialog, StopWhenKnownIsReachedFromTheKeyboardAndOkTakesIt) {
    const auto choice = AskDriven(false, [](HWND dialog) {
        HWND box = GetDlgItem(dialog, IDC_SERIES_STOP_WHEN_KNOWN);
        EXPECT_EQ(Text(box), L"&Stop when the result is known within +/-2 %");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SERIES_STOP_WHEN_KNOWN), BST_UNCHECKED);
        EXPECT_TRUE(IsWindowEnabled(box)) << "a series without comparison can stop early too";
        EXPECT_NE(GetWindowLongW(box, GWL_STYLE) & WS_TABSTOP, 0);
        // Bit 29 of a key message's lParam says that Alt was held.
        constexpr LPARAM kAltDown = 1 << 29;
        // Queued ahead of OK, so the box is ticked by the time the choice is read.
        PostMessageW(dialog, WM_SYSCHAR, L's', kAltDown);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->stopWhenKnown);
    EXPECT_FALSE(choice->compare);
}

TEST(SeriesDialog, TakesATypedCountAndCompare) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_SERIES_COUNT, L"1000");
        PostMessageW(GetDlgItem(dialog, IDC_SERIES_COMPARE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fadeCount, 1000);
    EXPECT_TRUE(choice->compare);
}

TEST(SeriesDialog, CompareIsGreyedWhereCompositionCannotBeSwitched) {
    const auto choice = AskDriven(false, [](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SERIES_COMPARE)));
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(choice->compare);
}

TEST(SeriesDialog, CancelGivesNothing) {
    EXPECT_FALSE(AskDriven(true, [](HWND dialog) { Press(dialog, IDCANCEL); }).has_value());
}

// A count out of range keeps the dialog up behind a warning box; the box is answered, then the dialog cancelled.
HWND seriesDialog = nullptr;
std::wstring warningText;

// Stops at the first visible dialog of the thread other than the series dialog, which is of the
// same class and has to be ruled out by its handle.
BOOL CALLBACK FindWarning(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (window != seriesDialog && IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerWarning(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND warning = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindWarning, reinterpret_cast<LPARAM>(&warning));
    if (!warning) return;
    KillTimer(nullptr, timer);
    // A message box gives its text control the id 0xFFFF.
    warningText = Text(GetDlgItem(warning, 0xFFFF));
    // The order matters: the box has to end first, so that the cancel is read by the series
    // dialog's loop.
    Press(warning, IDOK);
    Press(seriesDialog, IDCANCEL);
}

class SeriesDialogCount : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SeriesDialogCount, OutOfRangeIsTurnedDownWithAWarning) {
    // The text outlives a row, so a stale one would let the next row pass without a warning.
    warningText.clear();
    const auto choice = AskDriven(true, [](HWND dialog) {
        seriesDialog = dialog;
        SetDlgItemTextW(dialog, IDC_SERIES_COUNT, GetParam());
        // Set before OK is handled, because the box then holds up the dialog's code until this
        // timer answers it.
        SetTimer(nullptr, 0, 20, AnswerWarning);
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(choice.has_value()) << "the dialog took a bad count";
    EXPECT_EQ(warningText, L"Enter a number of fades from 2 to 1000.");
}

// Just outside both ends, zero, and no text at all; rows are named by index since an empty text
// makes no valid test name.
INSTANTIATE_TEST_SUITE_P(Counts, SeriesDialogCount, ::testing::Values(L"", L"1", L"1001", L"0"),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
}  // namespace layer_test
