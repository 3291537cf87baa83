#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Stopwatch.h"
#include "timing/FadingWindow.h"

namespace timing {

inline constexpr std::wstring_view kConfirmationCaption = L"Information";
// Lines are separated by a bare carriage return; the fourth line is empty.
inline constexpr std::wstring_view kConfirmationMessage =
    L"This program runs a simple test of changing the AlphaBlend of the application window\r"
    L"from a max value of 255 to 0 (completely transparent).\r"
    L"The form will be maximized and the test may take up to 30 seconds to complete.\r"
    L"\r"
    L"Test results will be displayed in Test Results panel";

// The main window and its results memo as the test drives them.
class RunTestWindow : public FadingWindow {
public:
    virtual ~RunTestWindow() = default;
    // Shows kConfirmationMessage under kConfirmationCaption; true only when closed with "OK".
    virtual bool ConfirmTest() = 0;
    // One memo item, appended at the end; the caret stays after it.
    virtual void AppendToMemo(std::wstring_view item) = 0;
    virtual void ScrollMemoToCaret() = 0;
    virtual void RefreshMemo() = 0;
};

struct RunTestServices {
    platform::StopwatchTimebase& stopwatchTimebase;
    std::function<bool()> glassCompositionProbe;
    // The result block of a fade, made once the fade has ended: the moment and the regional settings are read
    // then, so a reload of the regional settings shows in the next run.
    std::function<std::wstring(std::int32_t milliseconds, bool glassCompositionOn)> resultText;
};

// "Run Test": after confirmation, fades the maximised window from opacity 255 to 0, times the fade and
// appends the result block. Should a step fail once the window has been touched, the window is returned
// to the normal state and full opacity before the error goes on, so it never stays invisible.
void RunTest(RunTestWindow& window, const RunTestServices& services);

}  // namespace timing
