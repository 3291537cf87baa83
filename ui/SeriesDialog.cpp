/*
 * Asks for a test series in a modal dialog and hands back the user's choice. One DialogState on
 * the stack of AskForSeries carries the data both ways: its address goes through DialogBoxParamW
 * to WM_INITDIALOG, the controls are set up from it, and OK writes the controls back into it. OK
 * closes the dialog only once the count has passed ReadChoice, so a returned choice holds a count
 * that timing::IsSeriesFadeCount accepts.
 */
#include "ui/SeriesDialog.h"

#include <commctrl.h>

#include <cstdint>
#include <string>

#include "platform/DecimalText.h"
#include "platform/win32/LastError.h"
#include "timing/SeriesFadeCount.h"
#include "ui/SeriesDialogIds.h"

namespace {

// Lives in AskForSeries until the modal loop has ended, so the pointer kept in the dialog stays
// valid for as long as messages can arrive.
struct DialogState {
    bool compareAvailable;
    SeriesChoice choice;
};

void Initialise(HWND dialog, const DialogState& state) {
    const std::wstring countLabel = L"&Number of fades (" + std::wstring(timing::kSeriesFadeCountRange) + L"):";
    SetDlgItemTextW(dialog, IDC_SERIES_COUNT_LABEL, countLabel.c_str());
    const std::wstring stopWhenKnown = L"&Stop when the result is known within +/-" +
                                       platform::DecimalDigits(static_cast<std::uint64_t>(kStopWhenKnownPercent)) +
                                       L" %";
    SetDlgItemTextW(dialog, IDC_SERIES_STOP_WHEN_KNOWN, stopWhenKnown.c_str());
    // The limit is the number of digits of the largest count. If that were 500, three characters
    // would fit, so 999 could still be typed and is left for ReadChoice to refuse.
    const std::size_t longestCount =
        platform::DecimalDigits(static_cast<std::uint64_t>(timing::kMostSeriesFades)).size();
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT, EM_LIMITTEXT, longestCount, 0);
    // The range has to be set before the position, because an up-down control moves a position
    // outside its range to the nearest limit.
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_SETRANGE32, timing::kFewestSeriesFades,
                        timing::kMostSeriesFades);
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_SETPOS32, 0, state.choice.fadeCount);
    // The first two ids bound the radio group: every button from IDC_SERIES_KEEP to
    // IDC_SERIES_COMPARE is cleared, then the third argument is checked.
    CheckRadioButton(dialog, IDC_SERIES_KEEP, IDC_SERIES_COMPARE, IDC_SERIES_KEEP);
    EnableWindow(GetDlgItem(dialog, IDC_SERIES_COMPARE), state.compareAvailable);
}

// The edit box takes digits only, but an empty or out-of-range number still has to be turned down.
bool ReadChoice(HWND dialog, SeriesChoice& choice) {
    BOOL read = FALSE;
    // An empty box and a typed 0 both give 0; only `read` tells them apart.
    const UINT count = GetDlgItemInt(dialog, IDC_SERIES_COUNT, &read, FALSE);
    if (!read || count > static_cast<UINT>(timing::kMostSeriesFades)) return false;  // so that it fits an int
    if (!timing::IsSeriesFadeCount(static_cast<int>(count))) return false;
    // The choice is written from here on only, so a refused count leaves it as it was.
    choice.fadeCount = static_cast<int>(count);
    choice.compare = IsDlgButtonChecked(dialog, IDC_SERIES_COMPARE) == BST_CHECKED;
    choice.stopWhenKnown = IsDlgButtonChecked(dialog, IDC_SERIES_STOP_WHEN_KNOWN) == BST_CHECKED;
    return true;
}

void RejectCount(HWND dialog) {
    HWND count = GetDlgItem(dialog, IDC_SERIES_COUNT);
    const std::wstring warning = L"Enter a number of fades from " + std::wstring(timing::kSeriesFadeCountRange) + L".";
    MessageBoxW(dialog, warning.c_str(), L"Run Test Series", MB_OK | MB_ICONWARNING);
    SetFocus(count);
    // 0 to -1 selects the whole text, so the next digit typed replaces the refused number.
    SendMessageW(count, EM_SETSEL, 0, -1);
}

// A dialog procedure first meets its object at WM_INITDIALOG, the dialog's WM_NCCREATE: bound there, and kept in
// GWLP_USERDATA like every window of the program, so that nothing before it can reach a state not yet there.
DialogState* BoundState(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

INT_PTR CALLBACK SeriesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        Initialise(dialog, *BoundState(dialog));
        return TRUE;
    }
    DialogState* state = BoundState(dialog);
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while the pointer is still null.
    // FALSE leaves a message to the dialog manager.
    if (state == nullptr || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        // Enter and Esc also arrive as IDOK and IDCANCEL, so the keyboard takes the same paths as
        // the buttons.
        case IDOK:
            if (ReadChoice(dialog, state->choice)) {
                EndDialog(dialog, IDOK);
            } else {
                RejectCount(dialog);
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<SeriesChoice> AskForSeries(HWND owner, bool compareAvailable) {
    DialogState state{compareAvailable, {}};
    const INT_PTR answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SERIES), owner,
                                           SeriesDialogProc, reinterpret_cast<LPARAM>(&state));
    if (answer == -1) throw platform::LastError(L"DialogBoxParamW");
    if (answer != IDOK) return std::nullopt;
    return state.choice;
}
