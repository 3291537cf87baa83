#pragma once
#include <cstdint>

namespace platform {

// Seam over the kernel's clocks that the stopwatch reads.
class CounterClock {
public:
    virtual ~CounterClock() = default;
    // False when the system has no high-resolution counter.
    virtual bool QueryPerformanceFrequency(std::int64_t& frequency) = 0;
    virtual std::int64_t QueryPerformanceCounter() = 0;
    virtual std::uint32_t GetTickCount() = 0;
};

#ifdef _WIN32
CounterClock& SystemCounterClock();
#endif

}  // namespace platform
