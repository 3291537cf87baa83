/*
 * Passes the performance counter and tick count of Windows through the CounterClock interface in
 * plain integer types. Callers of SystemCounterClock share one function-local static object, which
 * holds no state of its own.
 */
#include <windows.h>

#include "platform/CounterClock.h"

namespace platform {
namespace {

class Win32CounterClock final : public CounterClock {
public:
    bool QueryPerformanceFrequency(std::int64_t& frequency) override {
        LARGE_INTEGER value{};
        if (!::QueryPerformanceFrequency(&value)) return false;
        frequency = value.QuadPart;
        return true;
    }

    std::int64_t QueryPerformanceCounter() override {
        LARGE_INTEGER value{};
        ::QueryPerformanceCounter(&value);
        return value.QuadPart;
    }

    std::uint32_t GetTickCount() override { return ::GetTickCount(); }
};

}  // namespace

CounterClock& SystemCounterClock() {
    static Win32CounterClock clock;
    return clock;
}

}  // namespace platform
