/*
 * Times one confirmed fade and appends the result to the memo, with the window restored on success
 * and on failure alike. Declining the confirmation leaves everything untouched.
 */
#include "timing/RunTest.h"

#include "timing/FadeSteps.h"

namespace timing {
namespace {

std::int32_t TimeFade(RunTestWindow& window, platform::StopwatchTimebase& timebase) {
    auto stopwatch = platform::Stopwatch::StartNew(timebase);
    // The empty callback keeps everything but the opacity assignments out of the loop being timed.
    StepOpacityDown(window, [](int) {});
    // Only the low 32 bits are kept, read as a signed value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stopwatch.ElapsedMilliseconds()));
}

}  // namespace

void RunTest(RunTestWindow& window, const RunTestServices& services) {
    if (!window.ConfirmTest()) return;
    try {
        window.SetMaximized(true);
        const std::int32_t milliseconds = TimeFade(window, services.stopwatchTimebase);
        // Asked after the stopwatch has been read, so the probe's own cost stays out of the
        // reported time.
        const bool glassOn = services.glassCompositionProbe();
        window.AppendToMemo(services.resultText(milliseconds, glassOn) + L"\r\n");
        RestoreWindow(window);
    } catch (...) {
        // This cannot throw, so the rethrow below passes on the original exception.
        TryRestoreWindow(window);
        throw;
    }
    window.ScrollMemoToCaret();
    window.RefreshMemo();
}

}  // namespace timing
