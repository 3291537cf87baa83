// The series dialog on real controls, driven from a timer of the test's own thread while it is up.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/SeriesDialog.h"
#include "timing/AudioBufferSetting.h"
#include "ui/SeriesDialogIds.h"

namespace layer_test {
namespace {

// Runs the series dialog modally on the test's own thread and acts on it from timer callbacks that
// the dialog's loop dispatches. A test hands its steps to AskDriven, which queues them in
// pendingSteps and opens the dialog; DriveWhenUp then runs one step per tick to check controls and
// post input. The last step has to post something that closes the dialog, since AskForSeries
// returns only then. The bad-value tests chain two further timers, AnswerWarning and
// CancelOnceWarningIsGone, which share namespace-level variables with the test because a timer
// callback gets no pointer of its own.
HWND FindOwnDialog(const wchar_t* caption) {
    HWND dialog = FindWindowW(L"#32770", caption);
    return dialog && GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId() ? dialog : nullptr;
}

// Runs each step once on the dialog, the first as soon as it is up, from inside its modal loop. A timer's message
// comes only once no posted one waits, so every message a step posts has been handled when the next step runs.
std::vector<std::function<void(HWND)>> pendingSteps;

// Ticks that come before the dialog is visible return with the timer still running, so the next
// tick simply tries again.
void CALLBACK DriveWhenUp(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindOwnDialog(L"Run Test Series");
    if (!dialog || !IsWindowVisible(dialog) || pendingSteps.empty()) return;
    // The step leaves the queue before it runs, so a tick arriving while a step handles messages
    // would find the next step, not the same one again.
    auto step = std::move(pendingSteps.front());
    pendingSteps.erase(pendingSteps.begin());
    // A timer without a window is known only by the id handed to this callback. It is stopped
    // before the last step, as nothing is left to run after it.
    if (pendingSteps.empty()) KillTimer(nullptr, timer);
    step(dialog);
}

std::optional<SeriesChoice> AskDriven(bool compareAvailable, std::vector<std::function<void(HWND)>> steps) {
    pendingSteps = std::move(steps);
    // Started before the dialog opens because AskForSeries blocks until the dialog closes. With no
    // window given the system picks the timer's id, so the 0 is not the id to kill later.
    SetTimer(nullptr, 0, 20, DriveWhenUp);
    return AskForSeries(nullptr, compareAvailable);
}

// For tests that need a single step: all of `drive` runs within one tick, so whatever it posts is
// handled only after it has returned.
std::optional<SeriesChoice> AskDriven(bool compareAvailable, std::function<void(HWND)> drive) {
    // Naming the vector type selects the overload above; bare braces could be read as a
    // std::function again.
    return AskDriven(compareAvailable, std::vector<std::function<void(HWND)>>{std::move(drive)});
}

// Posted, not sent, so the dialog does not close under the step that is still running, and input
// posted earlier in the step is handled before the button.
void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Text beyond 63 characters is cut off, so expected texts have to be shorter. A label's text comes
// back with the & of its access key.
std::wstring Text(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

std::vector<std::wstring> Items(HWND comboBox) {
    std::vector<std::wstring> items;
    // A failed count is CB_ERR, which is -1, so the loop does not run and the list comes back
    // empty.
    const LRESULT count = SendMessageW(comboBox, CB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < count; ++item) {
        wchar_t text[64] = {};
        SendMessageW(comboBox, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::wstring SelectedItem(HWND comboBox) {
    const LRESULT item = SendMessageW(comboBox, CB_GETCURSEL, 0, 0);
    // Without a selection there is no index to read; the placeholder makes a failed comparison
    // readable.
    if (item == CB_ERR) return L"(none)";
    wchar_t text[64] = {};
    SendMessageW(comboBox, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
    return text;
}

// The edit a drop-down combo box types into.
HWND EditOf(HWND comboBox) {
    COMBOBOXINFO parts{};
    // GetComboBoxInfo fails unless the size is filled in first.
    parts.cbSize = sizeof parts;
    return GetComboBoxInfo(comboBox, &parts) ? parts.hwndItem : nullptr;
}

// Whether the keyboard focus is on `control` or, for a combo box, on its edit.
bool Focused(HWND control) {
    // GetFocus sees only the calling thread's focus, which is enough because the steps run on the
    // dialog's thread. The null check keeps a missing control from matching a missing focus.
    HWND focus = GetFocus();
    return focus != nullptr && (focus == control || IsChild(control, focus));
}

// Bit 29 of a WM_SYSCHAR's lParam tells that Alt was held down while the key was pressed.
constexpr LPARAM kAltDown = 1 << 29;

// Posted so that the dialog's modal loop fetches it and looks up the access key; a sent message
// would go straight to the window procedure, past that lookup.
void PressAlt(HWND dialog, wchar_t key) { PostMessageW(dialog, WM_SYSCHAR, key, kAltDown); }

TEST(SeriesDialog, OffersTwentyFadesKeepingCompositionAndOkTakesThem) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_SERIES_COUNT)), L"20");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SERIES_KEEP), BST_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SERIES_COMPARE)));
        // The up-down control packs its range into one value, the upper limit in the low word and
        // the lower in the high word.
        const LRESULT range = SendDlgItemMessageW(dialog, IDC_SERIES_COUNT_SPIN, UDM_GETRANGE, 0, 0);
        EXPECT_EQ(HIWORD(range), 2);
        EXPECT_EQ(LOWORD(range), 1000);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fadeCount, 20);
    EXPECT_FALSE(choice->compare);
    EXPECT_FALSE(choice->stopWhenKnown);
    EXPECT_EQ(choice->buffer, timing::AudioBufferSetting{});
    EXPECT_TRUE(choice->probeAudio);
}

// 128 samples at 48 kHz and the probe on, as the command line has them; the size is typed or picked from the usual
// ones, the rate only picked, and the size's edit, like the count's, takes no more digits than the largest has.
TEST(SeriesDialog, OffersTheDefaultBufferTheUsualSizesAndTheSixRates) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        HWND size = GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE);
        HWND rate = GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE);
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_SERIES_BUFFER_LABEL)), L"&Buffer size (32 to 4096 samples):");
        EXPECT_EQ(Text(size), L"128");
        EXPECT_EQ(Items(size), (std::vector<std::wstring>{L"32", L"64", L"128", L"256", L"512", L"1024", L"2048",
                                                          L"4096"}));
        // CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so the first serves as the mask for both
        // bits: 2 left over means an edit to type into, 3 a list only.
        EXPECT_EQ(GetWindowLongW(size, GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWN) << "a size cannot be typed";
        ASSERT_NE(EditOf(size), nullptr);
        EXPECT_NE(GetWindowLongW(EditOf(size), GWL_STYLE) & ES_NUMBER, 0);
        // Four digits, as many as 4096 has.
        EXPECT_EQ(SendMessageW(EditOf(size), EM_GETLIMITTEXT, 0, 0), 4);
        EXPECT_EQ(Items(rate), (std::vector<std::wstring>{L"44100 Hz", L"48000 Hz", L"88200 Hz", L"96000 Hz",
                                                          L"176400 Hz", L"192000 Hz"}));
        EXPECT_EQ(SelectedItem(rate), L"48000 Hz");
        EXPECT_EQ(GetWindowLongW(rate, GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
        HWND measure = GetDlgItem(dialog, IDC_SERIES_MEASURE_AUDIO);
        EXPECT_EQ(Text(measure), L"&Measure the audio thread");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SERIES_MEASURE_AUDIO), BST_CHECKED);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(choice.has_value());
}

// Tab walks the controls top to bottom, each group once, the buttons last.
TEST(SeriesDialog, TabGoesDownTheDialogOnceThroughEachControl) {
    std::vector<int> order;
    AskDriven(true, [&order](HWND dialog) {
        HWND control = GetDlgItem(dialog, IDC_SERIES_COUNT);
        do {
            order.push_back(GetDlgCtrlID(control));
            control = GetNextDlgTabItem(dialog, control, FALSE);
        } while (control && control != GetDlgItem(dialog, IDC_SERIES_COUNT) && order.size() < 20);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(order, (std::vector<int>{IDC_SERIES_COUNT, IDC_SERIES_KEEP, IDC_SERIES_STOP_WHEN_KNOWN,
                                       IDC_SERIES_BUFFER_SIZE, IDC_SERIES_SAMPLE_RATE, IDC_SERIES_MEASURE_AUDIO, IDOK,
                                       IDCANCEL}));
}

// Alt+B and Alt+R reach the buffer's boxes through their labels, Alt+M clears the box, Enter takes the choice; a
// letter typed into the size goes nowhere.
TEST(SeriesDialog, BufferAndProbeAreChosenFromTheKeyboard) {
    // Posts one WM_CHAR per key to whatever has the focus now. The characters arrive only after
    // the step ends, so their effect is checked in the next one.
    const auto typeInto = [](const std::wstring& keys) {
        HWND focus = GetFocus();
        for (const wchar_t key : keys) PostMessageW(focus, WM_CHAR, key, 1);
    };
    // Six steps, because each checks what the input posted by the one before has done. In the
    // second, "5x12" is typed and the x is refused, which leaves "512" for the third.
    const auto choice = AskDriven(true, {[](HWND dialog) { PressAlt(dialog, L'b'); },
                                         [&](HWND dialog) {
                                             EXPECT_TRUE(Focused(GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE)));
                                             typeInto(L"5x12");
                                         },
                                         [](HWND dialog) {
                                             HWND size = GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE);
                                             EXPECT_EQ(Text(size), L"512");
                                             // So that a letter let in fails here, not behind a warning box.
                                             SetWindowTextW(size, L"512");
                                             PressAlt(dialog, L'r');
                                         },
                                         [](HWND dialog) {
                                             HWND rate = GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE);
                                             EXPECT_TRUE(Focused(rate));
                                             // One Down moves the selection from the default 48000
                                             // Hz to the next item, 88200 Hz.
                                             PostMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 1);
                                         },
                                         [](HWND dialog) {
                                             EXPECT_EQ(SelectedItem(GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE)),
                                                       L"88200 Hz");
                                             PressAlt(dialog, L'm');
                                         },
                                         [](HWND dialog) {
                                             EXPECT_TRUE(Focused(GetDlgItem(dialog, IDC_SERIES_MEASURE_AUDIO)));
                                             EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SERIES_MEASURE_AUDIO),
                                                       BST_UNCHECKED);
                                             PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
                                         }});
    ASSERT_TRUE(choice.has_value()) << "Enter did not take the choice";
    // Make returns an optional; had it refused the pair, the empty result would equal no buffer
    // and the check would fail.
    EXPECT_EQ(choice->buffer, timing::AudioBufferSetting::Make(512, 88200));
    EXPECT_FALSE(choice->probeAudio);
    EXPECT_EQ(choice->fadeCount, 20);
}

// A size typed at either end of the range or between the usual ones, or picked from the list, with each rate.
struct BufferRow {
    const wchar_t* typed;  // nothing: the size is picked from the list instead
    // Read only when `typed` is null; it has to match an item of the list exactly.
    const wchar_t* picked;
    const wchar_t* rate;
    bool measure;
    int samples;
    int sampleRateHertz;
};

// GoogleTest finds this by argument lookup and prints the row in readable form when a case fails.
void PrintTo(const BufferRow& row, std::ostream* out) {
    *out << row.samples << " samples at " << row.sampleRateHertz << " Hz, " << (row.typed ? "typed" : "picked")
         << (row.measure ? ", measured" : ", not measured");
}

class SeriesDialogBuffer : public ::testing::TestWithParam<BufferRow> {};

TEST_P(SeriesDialogBuffer, OkTakesTheBufferAndWhetherToMeasure) {
    const BufferRow row = GetParam();
    const auto choice = AskDriven(false, [row](HWND dialog) {
        HWND size = GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE);
        if (row.typed) {
            // Setting the text replaces the default 128 at once, without going through the
            // keyboard's digit filter.
            SetWindowTextW(size, row.typed);
        } else {
            // The search starts at the top (-1) and matches whole items only. A text not in the
            // list gives CB_ERR, and selecting that clears the selection, so the buffer check
            // would not pass by chance.
            SendMessageW(size, CB_SETCURSEL, SendMessageW(size, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(row.picked)), 0);
        }
        HWND rate = GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE);
        SendMessageW(rate, CB_SETCURSEL, SendMessageW(rate, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(row.rate)), 0);
        // The box starts out checked, so one click clears it. The click is posted ahead of OK and
        // is therefore handled first.
        if (!row.measure) PostMessageW(GetDlgItem(dialog, IDC_SERIES_MEASURE_AUDIO), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->buffer, timing::AudioBufferSetting::Make(row.samples, row.sampleRateHertz));
    EXPECT_EQ(choice->probeAudio, row.measure);
}

// The rows cover both ends of the size range, 32 and 4096, and each of the six rates once. "0064"
// shows that leading zeros are accepted and read as 64.
INSTANTIATE_TEST_SUITE_P(Buffers, SeriesDialogBuffer,
                         ::testing::Values(BufferRow{L"32", nullptr, L"44100 Hz", true, 32, 44100},
                                           BufferRow{L"4096", nullptr, L"192000 Hz", false, 4096, 192000},
                                           BufferRow{L"100", nullptr, L"96000 Hz", true, 100, 96000},
                                           BufferRow{L"0064", nullptr, L"88200 Hz", false, 64, 88200},
                                           BufferRow{nullptr, L"1024", L"176400 Hz", true, 1024, 176400},
                                           BufferRow{nullptr, L"32", L"48000 Hz", false, 32, 48000}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// The label is written when the dialog opens, from the range the count is checked against.
TEST(SeriesDialog, NamesTheRangeOfCountsAndTakesNoLongerNumber) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_SERIES_COUNT_LABEL)), L"&Number of fades (2 to 1000):");
        // Four digits let 1000 in but also 1001 to 9999, so the range still has to be checked on
        // OK.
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
        // Both messages are posted, and in this order, so the box is ticked before OK reads it.
        PressAlt(dialog, L's');
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->stopWhenKnown);
    EXPECT_FALSE(choice->compare);
}

TEST(SeriesDialog, TakesATypedCountAndCompare) {
    const auto choice = AskDriven(true, [](HWND dialog) {
        // 1000 is the upper end of the range and still accepted; the first count turned down is
        // 1001.
        SetDlgItemTextW(dialog, IDC_SERIES_COUNT, L"1000");
        PostMessageW(GetDlgItem(dialog, IDC_SERIES_COMPARE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
    });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fadeCount, 1000);
    EXPECT_TRUE(choice->compare);
}

TEST(SeriesDialog, CompareIsGreyedWhereCompositionCannotBeSwitched) {
    // Passing false for compareAvailable is what greys the option; OK then still gives a choice,
    // with compare off.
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

// A value out of range keeps the dialog up behind a warning box; once the box is answered, the value turned down is
// focused and selected, ready to be typed over, and the dialog is cancelled.
HWND seriesDialog = nullptr;
// Filled in by the timer callbacks while the dialog is up and read by the test once it has closed.
std::wstring warningText;
bool selectedAfterWarning = false;

// The warning box has the same window class as the series dialog, so the dialog is ruled out by
// its handle. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindWarning(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (window != seriesDialog && IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Null while no warning is up. `seriesDialog` must be set beforehand, or the dialog itself would
// be taken for the warning.
HWND Warning() {
    HWND warning = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindWarning, reinterpret_cast<LPARAM>(&warning));
    return warning;
}

struct BadValueRow {
    int control;
    const wchar_t* text;
    const wchar_t* warning;
};
// The row under test, kept here so that the timer callbacks and the captureless step can reach it.
BadValueRow badValue{};

void PrintTo(const BadValueRow& row, std::ostream* out) {
    *out << (row.control == IDC_SERIES_COUNT ? "count" : "buffer size") << " \"" << std::string(row.text, row.text + std::wcslen(row.text)) << "\"";
}

// The text of the control turned down is selected whole, and the focus is in it.
bool SelectedWhole(HWND control) {
    // The count is a plain edit and the buffer size a combo box; each has its own message for the
    // selection, with the same two out-parameters.
    const bool comboBox = control != GetDlgItem(seriesDialog, IDC_SERIES_COUNT);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(control, comboBox ? CB_GETEDITSEL : EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // For "31" the selection has to run from 0 to 2. For an empty text both ends are 0, so only
    // the focus is really tested.
    return Focused(control) && start == 0 && end == Text(control).size();
}

// Keeps ticking until the answered box has gone, then looks at the selection before cancelling,
// because the controls no longer exist once the dialog has closed.
void CALLBACK CancelOnceWarningIsGone(HWND, UINT, UINT_PTR timer, DWORD) {
    if (Warning()) return;
    KillTimer(nullptr, timer);
    selectedAfterWarning = SelectedWhole(GetDlgItem(seriesDialog, badValue.control));
    Press(seriesDialog, IDCANCEL);
}

// Runs from the warning box's own message loop, as the series dialog is still busy handling OK at
// that point.
void CALLBACK AnswerWarning(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND warning = Warning();
    if (!warning) return;
    KillTimer(nullptr, timer);
    // The control with id 0xFFFF holds the box's message; it is read before the box is answered.
    warningText = Text(GetDlgItem(warning, 0xFFFF));
    // The answer is only posted, so the box is still up when the next timer is set, and that timer
    // has to wait for it to go.
    Press(warning, IDOK);
    SetTimer(nullptr, 0, 20, CancelOnceWarningIsGone);
}

class SeriesDialogBadValue : public ::testing::TestWithParam<BadValueRow> {};

TEST_P(SeriesDialogBadValue, IsTurnedDownWithAWarningNamingTheRange) {
    // The rows share these variables, so they are reset first; a result left by an earlier row
    // could otherwise pass for this one's.
    warningText.clear();
    selectedAfterWarning = false;
    badValue = GetParam();
    const auto choice = AskDriven(true, [](HWND dialog) {
        seriesDialog = dialog;
        SetDlgItemTextW(dialog, badValue.control, badValue.text);
        // Handling OK does not return while the warning is up, so the timer that answers it has to
        // be set before this step ends.
        SetTimer(nullptr, 0, 20, AnswerWarning);
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(choice.has_value()) << "the dialog took a bad value";
    EXPECT_EQ(warningText, badValue.warning);
    EXPECT_TRUE(selectedAfterWarning) << "the value turned down is not selected for typing over";
}

// Both texts are written out with their limits, so a change to the range or the wording shows up
// as a failure here.
constexpr const wchar_t* kCountWarning = L"Enter a number of fades from 2 to 1000.";
constexpr const wchar_t* kBufferWarning = L"Enter a buffer size from 32 to 4096 samples.";

// 1 and 1001 lie just outside 2 to 1000, 31 and 4097 just outside 32 to 4096. "12a" and the eleven
// digits, too large for a 32-bit int, could not be typed; setting the text directly gets them past
// the edit's filter and length limit.
INSTANTIATE_TEST_SUITE_P(Values, SeriesDialogBadValue,
                         ::testing::Values(BadValueRow{IDC_SERIES_COUNT, L"", kCountWarning},
                                           BadValueRow{IDC_SERIES_COUNT, L"1", kCountWarning},
                                           BadValueRow{IDC_SERIES_COUNT, L"1001", kCountWarning},
                                           BadValueRow{IDC_SERIES_COUNT, L"0", kCountWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"", kBufferWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"31", kBufferWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"4097", kBufferWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"0", kBufferWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"12a", kBufferWarning},
                                           BadValueRow{IDC_SERIES_BUFFER_SIZE, L"99999999999", kBufferWarning}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace
}  // namespace layer_test
