/*
 * Measures elapsed time as the distance between two readings of a shared timebase, scaled to ticks
 * and then cut to whole milliseconds. The first Timestamp call settles which clock is used, and
 * ToTicks relies on that choice, so a reading has to come first.
 */
#include "platform/Stopwatch.h"

namespace platform {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;

}  // namespace

StopwatchTimebase::StopwatchTimebase(CounterClock& clock) : clock_(clock) {}

void StopwatchTimebase::Settle() {
    settled_ = true;
    highResolution_ = clock_.QueryPerformanceFrequency(frequency_);
    if (highResolution_) {
        // Worked out in extended precision, kept as a double: the rounding of both steps shows in the
        // truncated tick count.
        tickFactor_ = static_cast<double>(static_cast<long double>(kTicksPerSecond) /
                                          static_cast<long double>(frequency_));
    }
}

std::int64_t StopwatchTimebase::Timestamp() {
    if (!settled_) Settle();
    if (highResolution_) return clock_.QueryPerformanceCounter();
    // Scaled to ticks already here, which is why ToTicks passes such differences through
    // unchanged: 15 ms reads as 150,000.
    return static_cast<std::int64_t>(clock_.GetTickCount()) * kTicksPerMillisecond;
}

std::int64_t StopwatchTimebase::ToTicks(std::int64_t timestampDelta) const {
    if (!highResolution_) return timestampDelta;
    // With a frequency of 2,500,000 the factor is 4, so 25,000 counts become 100,000 ticks, or 10
    // ms.
    return static_cast<std::int64_t>(static_cast<long double>(timestampDelta) *
                                     static_cast<long double>(tickFactor_));
}

Stopwatch::Stopwatch(StopwatchTimebase& timebase, std::int64_t startTimestamp)
    : timebase_(&timebase), startTimestamp_(startTimestamp) {}

Stopwatch Stopwatch::StartNew(StopwatchTimebase& timebase) {
    return Stopwatch(timebase, timebase.Timestamp());
}

std::int64_t Stopwatch::ElapsedTicks() {
    return timebase_->ToTicks(timebase_->Timestamp() - startTimestamp_);
}

// Integer division drops the fraction: 19,999 ticks give 1.
std::int64_t Stopwatch::ElapsedMilliseconds() { return ElapsedTicks() / kTicksPerMillisecond; }

}  // namespace platform
