/*
 * Runs one confirmed fade test: it maximizes the window, times the fade, writes a result block to
 * the memo and puts the window back. An exception also leads through a restore before it goes on
 * to the caller, and a declined confirmation changes nothing.
 */
#include "timing/TransparencyTest.h"

#include "platform/DateTimeText.h"
#include "timing/ResultBlock.h"
#include "timing/SecondsText.h"

namespace timing {
namespace {

std::int32_t TimeFade(FadeTestWindow& window, platform::StopwatchTimebase& timebase) {
    auto stopwatch = platform::Stopwatch::StartNew(timebase);
    // Counted in an int, as an unsigned byte would wrap at 0 and the loop would not end.
    for (int alpha = platform::kOpaqueAlpha; alpha >= 0; --alpha) {
        window.SetAlphaBlendValue(static_cast<std::uint8_t>(alpha));
    }
    // Only the low 32 bits are kept, read as a signed value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stopwatch.ElapsedMilliseconds()));
}

}  // namespace

void RunTransparencyTest(FadeTestWindow& window, const TransparencyTestServices& services) {
    if (!window.ConfirmTest()) return;
    try {
        window.SetMaximized(true);
        // The clock is read before the composition probe and the text work, so neither counts as
        // fade time.
        const std::int32_t milliseconds = TimeFade(window, services.stopwatchTimebase);
        const bool glassOn = services.glassCompositionProbe();
        const std::wstring dateTime = platform::DateTimeText(services.localTime.Now(), services.formatSettings);
        const std::wstring seconds = SecondsText(milliseconds, services.formatSettings.decimalSymbol);
        window.AppendToMemo(ResultBlock(dateTime, glassOn, seconds) + L"\r\n");
        RestoreWindow(window);
    } catch (...) {
        TryRestoreWindow(window);
        throw;
    }
    window.ScrollMemoToCaret();
    window.RefreshMemo();
}

}  // namespace timing
