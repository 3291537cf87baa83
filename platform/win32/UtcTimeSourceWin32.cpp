/*
 * Gives the time in milliseconds since 1970 from the system's FILETIME clock, through one shared
 * object without state.
 */
#include <windows.h>

#include "platform/UtcTimeSource.h"

namespace platform {
namespace {

constexpr std::uint64_t kFileTimeUnitsPerMillisecond = 10'000;
// FILETIME counts from 1601-01-01 00:00 UTC.
constexpr std::int64_t kMillisecondsFrom1601To1970 = 11'644'473'600'000;

class Win32UtcTimeSource final : public UtcTimeSource {
public:
    std::int64_t NowMilliseconds() override {
        FILETIME time{};
        GetSystemTimeAsFileTime(&time);
        // The high half is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined.
        const std::uint64_t units = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
        // The subtraction is signed, so a clock set before 1970 gives a negative time.
        return static_cast<std::int64_t>(units / kFileTimeUnitsPerMillisecond) - kMillisecondsFrom1601To1970;
    }
};

}  // namespace

UtcTimeSource& SystemUtcTimeSource() {
    static Win32UtcTimeSource source;
    return source;
}

}  // namespace platform
