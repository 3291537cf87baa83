#include "ui/SeriesDialog.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>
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

std::wstring Digits(int number) { return platform::DecimalDigits(static_cast<std::uint64_t>(number)); }

std::wstring BufferSizeRange() {
    return Digits(timing::kFewestBufferSamples) + L" to " + Digits(timing::kMostBufferSamples) + L" samples";
}

// The usual sizes, powers of two, are offered in the list; any other in the range can be typed. The edit inside
// the combo box takes digits only, as the count's does.
void InitialiseBufferSize(HWND dialog, int samples) {
    HWND size = GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE);
    for (int offered = timing::kFewestBufferSamples; offered <= timing::kMostBufferSamples; offered *= 2) {
        SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Digits(offered).c_str()));
    }
    SendMessageW(size, CB_LIMITTEXT, Digits(timing::kMostBufferSamples).size(), 0);
    SetWindowTextW(size, Digits(samples).c_str());
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(size, &parts) && parts.hwndItem) {
        SetWindowLongW(parts.hwndItem, GWL_STYLE, GetWindowLongW(parts.hwndItem, GWL_STYLE) | ES_NUMBER);
    }
}

// Each item carries its rate, so that reading the choice needs no text.
void InitialiseSampleRate(HWND dialog, int sampleRateHertz) {
    HWND rate = GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE);
    for (const int offered : timing::kAudioSampleRates) {
        const LRESULT item =
            SendMessageW(rate, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((Digits(offered) + L" Hz").c_str()));
        SendMessageW(rate, CB_SETITEMDATA, item, offered);
        if (offered == sampleRateHertz) SendMessageW(rate, CB_SETCURSEL, item, 0);
    }
}

void Initialise(HWND dialog, const DialogState& state) {
    const std::wstring countLabel = L"&Number of fades (" + std::wstring(timing::kSeriesFadeCountRange) + L"):";
    SetDlgItemTextW(dialog, IDC_SERIES_COUNT_LABEL, countLabel.c_str());
    const std::wstring stopWhenKnown = L"&Stop when the result is known within +/-" +
                                       platform::DecimalDigits(static_cast<std::uint64_t>(kStopWhenKnownPercent)) +
                                       L" %";
    SetDlgItemTextW(dialog, IDC_SERIES_STOP_WHEN_KNOWN, stopWhenKnown.c_str());
    const std::size_t longestCount =
        platform::DecimalDigits(static_cast<std::uint64_t>(timing::kMostSeriesFades)).size();
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT, EM_LIMITTEXT, longestCount, 0);
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_SETRANGE32, timing::kFewestSeriesFades,
                        timing::kMostSeriesFades);
    SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_SETPOS32, 0, state.choice.fadeCount);
    CheckRadioButton(dialog, IDC_SERIES_KEEP, IDC_SERIES_COMPARE, IDC_SERIES_KEEP);
    EnableWindow(GetDlgItem(dialog, IDC_SERIES_COMPARE), state.compareAvailable);
    const std::wstring bufferLabel = L"&Buffer size (" + BufferSizeRange() + L"):";
    SetDlgItemTextW(dialog, IDC_SERIES_BUFFER_LABEL, bufferLabel.c_str());
    InitialiseBufferSize(dialog, state.choice.buffer.Samples());
    InitialiseSampleRate(dialog, state.choice.buffer.SampleRateHertz());
    CheckDlgButton(dialog, IDC_SERIES_MEASURE_AUDIO, state.choice.probeAudio ? BST_CHECKED : BST_UNCHECKED);
}

// A whole number typed into `control`, up to `most` so that it fits an int; nothing for an empty box, other text
// or a larger number.
std::optional<int> TypedNumber(HWND dialog, int control, int most) {
    BOOL read = FALSE;
    const UINT number = GetDlgItemInt(dialog, control, &read, FALSE);
    if (!read || number > static_cast<UINT>(most)) return std::nullopt;
    return static_cast<int>(number);
}

// The boxes take digits only, but an empty or out-of-range number still has to be turned down: the id of the first
// control whose value is, or nothing when the choice is read. The rate comes from a list of the valid ones.
std::optional<int> ReadChoice(HWND dialog, SeriesChoice& choice) {
    const std::optional<int> count = TypedNumber(dialog, IDC_SERIES_COUNT, timing::kMostSeriesFades);
    if (!count || !timing::IsSeriesFadeCount(*count)) return IDC_SERIES_COUNT;
    const std::optional<int> samples = TypedNumber(dialog, IDC_SERIES_BUFFER_SIZE, timing::kMostBufferSamples);
    const LRESULT rateItem = SendDlgItemMessageW(dialog, IDC_SERIES_SAMPLE_RATE, CB_GETCURSEL, 0, 0);
    const LRESULT rate = SendDlgItemMessageW(dialog, IDC_SERIES_SAMPLE_RATE, CB_GETITEMDATA, rateItem, 0);
    const std::optional<timing::AudioBufferSetting> buffer =
        samples ? timing::AudioBufferSetting::Make(*samples, static_cast<int>(rate)) : std::nullopt;
    if (!buffer) return IDC_SERIES_BUFFER_SIZE;
    choice.fadeCount = *count;
    choice.compare = IsDlgButtonChecked(dialog, IDC_SERIES_COMPARE) == BST_CHECKED;
    choice.stopWhenKnown = IsDlgButtonChecked(dialog, IDC_SERIES_STOP_WHEN_KNOWN) == BST_CHECKED;
    choice.buffer = *buffer;
    choice.probeAudio = IsDlgButtonChecked(dialog, IDC_SERIES_MEASURE_AUDIO) == BST_CHECKED;
    return std::nullopt;
}

// The warning names the range; the value turned down is then selected, ready to be typed over.
void Reject(HWND dialog, int control) {
    const bool count = control == IDC_SERIES_COUNT;
    const std::wstring warning = count ? L"Enter a number of fades from " + std::wstring(timing::kSeriesFadeCountRange) + L"."
                                       : L"Enter a buffer size from " + BufferSizeRange() + L".";
    MessageBoxW(dialog, warning.c_str(), L"Run Test Series", MB_OK | MB_ICONWARNING);
    HWND box = GetDlgItem(dialog, control);
    SetFocus(box);
    if (count) {
        SendMessageW(box, EM_SETSEL, 0, -1);
    } else {
        SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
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
    if (state == nullptr || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            if (const std::optional<int> turnedDown = ReadChoice(dialog, state->choice)) {
                Reject(dialog, *turnedDown);
            } else {
                EndDialog(dialog, IDOK);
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
