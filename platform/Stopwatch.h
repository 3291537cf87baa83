#pragma once
#include <cstdint>

#include "platform/CounterClock.h"

namespace platform {

// What every stopwatch of a process shares: settled at the first start and kept for the whole run, so
// the counter frequency is asked only once.
class StopwatchTimebase {
public:
    explicit StopwatchTimebase(CounterClock& clock);

    // A reading in counter units, or in 100-ns ticks when there is no high-resolution counter.
    std::int64_t Timestamp();
    // Turns the distance between two readings into 100-ns ticks.
    std::int64_t ToTicks(std::int64_t timestampDelta) const;

private:
    void Settle();

    CounterClock& clock_;
    bool settled_ = false;
    bool highResolution_ = false;
    std::int64_t frequency_ = 0;
    double tickFactor_ = 0.0;
};

class Stopwatch {
public:
    static Stopwatch StartNew(StopwatchTimebase& timebase);

    std::int64_t ElapsedMilliseconds();

private:
    Stopwatch(StopwatchTimebase& timebase, std::int64_t startTimestamp);
    std::int64_t ElapsedTicks();

    StopwatchTimebase* timebase_;
    std::int64_t startTimestamp_;
};

}  // namespace platform
