// The series dialog's audio buffer and probe on the real program: what is chosen there is what the series is
// measured against, as its report in the memo says.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"
#include "ui/SeriesDialogIds.h"

namespace e2e {
namespace {

// Enters each row's buffer size, sample rate and probe setting in the dialog of a freshly started
// program, runs a series of two fades with OK, then searches the memo's report for the buffer's
// text and the audio thread's figures.
struct BufferChoice {
    const char* name;
    const wchar_t* samples;
    const wchar_t* rate;
    bool measure;
    const wchar_t* bufferText;  // as the report names the buffer
};

// GoogleTest finds this by overload and shows the row's name in its messages instead of the
// struct's bytes.
void PrintTo(const BufferChoice& choice, std::ostream* out) { *out << choice.name; }

class SeriesDialogChoice : public ::testing::TestWithParam<BufferChoice> {};

TEST_P(SeriesDialogChoice, IsTheBufferTheSeriesIsMeasuredAgainst) {
    const BufferChoice& choice = GetParam();
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntilPainted(window));
    PostMessageW(window, WM_SYSCOMMAND, 0x0100, 0);  // "Run Test Series..."
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialog(app.ProcessId(), L"Run Test Series")) != nullptr; }));
    SetWindowTextByMessage(GetDlgItem(dialog, IDC_SERIES_COUNT), L"2");
    SetWindowTextByMessage(GetDlgItem(dialog, IDC_SERIES_BUFFER_SIZE), choice.samples);
    HWND rate = GetDlgItem(dialog, IDC_SERIES_SAMPLE_RATE);
    // Starting at -1 searches the whole list. A missing rate gives CB_ERR, which CB_SETCURSEL
    // would take as "select nothing".
    const LRESULT item = SendAndWait(rate, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(choice.rate));
    ASSERT_NE(item, CB_ERR);
    // Neither this message nor BM_SETCHECK notifies the dialog as a user's click would.
    SendAndWait(rate, CB_SETCURSEL, item, 0);
    SendAndWait(GetDlgItem(dialog, IDC_SERIES_MEASURE_AUDIO), BM_SETCHECK, choice.measure ? BST_CHECKED : BST_UNCHECKED,
                 0);
    PressDialogButton(dialog, IDOK);

    HWND memo = ResultsMemo(window);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(memo).find(L"Series of 2") != std::wstring::npos; },
                          std::chrono::seconds(60)));
    // The caption carries the run's progress during a series, so the plain one shows that it is
    // over.
    ASSERT_TRUE(WaitUntil([&] { return CaptionWithoutWaiting(window) == L"Vitrolux"; }));
    const std::wstring report = WindowText(memo);
    EXPECT_NE(report.find(L"buffer periods (" + std::wstring(choice.bufferText) + L")"), std::wstring::npos)
        << ToUtf8(report);
    // Checked both ways: without the probe the report still names the buffer but must lack this
    // text.
    EXPECT_EQ(report.find(L"audio thread (") != std::wstring::npos, choice.measure) << ToUtf8(report);
}

// Both rows avoid the 128 samples at 48000 Hz that a series without buffer arguments records, so
// an ignored choice would show.
INSTANTIATE_TEST_SUITE_P(Choices, SeriesDialogChoice,
                         ::testing::Values(BufferChoice{"Measured", L"64", L"96000 Hz", true, L"64 samples at 96 kHz"},
                                           BufferChoice{"NotMeasured", L"1000", L"44100 Hz", false,
                                                        L"1000 samples at 44.1 kHz"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
