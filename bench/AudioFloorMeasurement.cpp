/*
 * Runs the audio probe while nothing fades and prints how late its thread woke, for two buffer
 * settings in turn. Each setting is measured in several separate windows, and the spread from
 * window to window is printed beside the median, so that one disturbed window shows as an extreme.
 * With no goal to miss, false means only that the measurement itself failed.
 */
#include "bench/AudioFloorMeasurement.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/Statistics.h"
#include "platform/CounterClock.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/AudioProbeThread.h"
#include "timing/ScheduledAudioProbe.h"

namespace bench {
namespace {

constexpr int kWindows = 10;
constexpr DWORD kWindowMilliseconds = 500;

const char* PriorityText(platform::AudioThreadPriority priority) {
    switch (priority) {
        case platform::AudioThreadPriority::ProAudioTask:
            return "Pro Audio task";
        case platform::AudioThreadPriority::TimeCritical:
            return "time critical";
        // Leaves the switch for the return below it, which also serves a value outside the
        // enumeration.
        case platform::AudioThreadPriority::Normal:
            break;
    }
    return "normal";
}

// The values must not be empty: the smallest and the largest are read straight through the
// iterators.
void PrintSpread(const char* what, const std::vector<double>& values) {
    std::printf("    %s: median %.0f us (windows from %.0f to %.0f us)\n", what, MedianOf(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

bool MeasureSetting(timing::AudioProbe& probe, timing::AudioBufferSetting setting) {
    std::printf("  %d samples at %d Hz (%.3f ms), %d windows of %lu ms:\n", setting.Samples(),
                setting.SampleRateHertz(), setting.PeriodMicroseconds() / 1000, kWindows, kWindowMilliseconds);
    std::vector<double> medians, percentiles99, worsts;
    std::int64_t periods = 0, missed = 0;
    platform::AudioThreadConditions conditions;
    for (int window = 0; window < kWindows; ++window) {
        probe.Start(setting);
        Sleep(kWindowMilliseconds);
        const timing::AudioProbeResult result = probe.Stop();
        // Overwritten each time round, so the thread line printed after the loop tells the
        // conditions of the last window.
        conditions = result.conditions;
        const timing::AudioWindowFigures& figures = result.figures;
        // A window without periods has no lateness to report, and the percentage of missed periods
        // below divides by their sum.
        if (figures.periods == 0) {
            std::printf("    window %d counted no period\n", window + 1);
            return false;
        }
        // Periods and misses are summed over the windows, so every period weighs the same: 3
        // missed of 1875 print as 0.16 %. The lateness figures are kept one per window instead,
        // for PrintSpread.
        periods += figures.periods;
        missed += figures.missedPeriods;
        medians.push_back(static_cast<double>(figures.medianLatenessMicroseconds));
        percentiles99.push_back(static_cast<double>(figures.percentile99LatenessMicroseconds));
        worsts.push_back(static_cast<double>(figures.worstLatenessMicroseconds));
    }
    std::printf("    thread: %s; 1 ms timer period %s; %s waitable timer\n", PriorityText(conditions.priority),
                conditions.finestTimerPeriod ? "granted" : "refused",
                conditions.highResolutionTimer ? "high-resolution" : "plain");
    std::printf("    %lld periods, %lld missed (%.2f %%)\n", static_cast<long long>(periods),
                static_cast<long long>(missed), 100.0 * static_cast<double>(missed) / static_cast<double>(periods));
    PrintSpread("median lateness", medians);
    PrintSpread("99th-percentile lateness", percentiles99);
    PrintSpread("worst lateness", worsts);
    return true;
}

}  // namespace

bool MeasureAudioFloor(const Options&) {
    std::printf("audio-floor: the audio probe idle, windows as long as a fade\n");
    try {
        platform::AudioProbeThread thread(platform::SystemLibraryLoader(), platform::SystemCounterClock());
        timing::ScheduledAudioProbe probe(thread, platform::SystemCounterClock());
        // The second setting is measured only when the first one succeeded. Its period is 32 /
        // 192000 s, about 0.167 ms, so a window of 500 ms has room for some 3000 periods.
        return MeasureSetting(probe, timing::AudioBufferSetting()) &&
               MeasureSetting(probe, *timing::AudioBufferSetting::Make(32, 192000));
    } catch (const platform::Error& error) {
        std::printf("audio-floor: %s\n", error.what());
        return false;
    }
}

}  // namespace bench
