/*
 * Words what the audio thread got and how late it ran, as one line for a report. AudioLine puts
 * the text of AudioConditionsText in its brackets, so the conditions read the same alone and
 * within the line.
 */
#include "reports/AudioText.h"

#include "platform/DecimalText.h"
#include "reports/BufferPeriod.h"
#include "reports/FixedDecimalText.h"

namespace reports {
namespace {

// Normal leaves the switch by its break, so a value that no case names is worded as normal
// priority too.
std::wstring PriorityText(platform::AudioThreadPriority priority) {
    switch (priority) {
        case platform::AudioThreadPriority::ProAudioTask: return L"Pro Audio";
        case platform::AudioThreadPriority::TimeCritical: return L"time-critical priority, no Pro Audio task";
        case platform::AudioThreadPriority::Normal: break;
    }
    return L"normal priority, no Pro Audio task";
}

std::wstring MillisecondsText(std::int64_t microseconds, std::wstring_view decimalSymbol) {
    return FixedDecimalText(microseconds, 3, decimalSymbol) + L" ms";
}

}  // namespace

std::wstring AudioConditionsText(const timing::AudioAnalysis& audio, std::wstring_view decimalSymbol) {
    const platform::AudioThreadConditions& conditions = audio.conditions;
    // The timer period is worded either way; the high-resolution timer is mentioned only when
    // there was one.
    return PriorityText(conditions.priority) + L", " + BufferPeriodText(audio.setting, decimalSymbol) +
           (conditions.finestTimerPeriod ? L", timer 1 ms" : L", default timer") +
           (conditions.highResolutionTimer ? L", high-resolution timer" : L"");
}

std::wstring AudioLine(const timing::AudioAnalysis& audio, std::wstring_view decimalSymbol) {
    // The worst lateness appears twice, in milliseconds and in buffer periods: 4100 microseconds
    // at 128 samples and 48 kHz come back as 15 tenths, shown as 1.5.
    return L"audio thread (" + AudioConditionsText(audio, decimalSymbol) + L"): missed " +
           platform::DecimalDigits(static_cast<std::uint64_t>(audio.missedPeriods)) + L" of " +
           platform::DecimalDigits(static_cast<std::uint64_t>(audio.periods)) + L" periods; worst " +
           MillisecondsText(audio.worstLatenessMicroseconds, decimalSymbol) + L" late (" +
           FixedDecimalText(TenthsOfBufferPeriods(audio.worstLatenessMicroseconds, audio.setting), 1, decimalSymbol) +
           L" buffer periods); 99th percentile " +
           MillisecondsText(audio.medianPercentile99LatenessMicroseconds, decimalSymbol);
}

}  // namespace reports
