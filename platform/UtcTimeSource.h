#pragma once
#include <cstdint>

namespace platform {

// Seam over GetSystemTimeAsFileTime.
class UtcTimeSource {
public:
    virtual ~UtcTimeSource() = default;
    // Since 1970-01-01 00:00 UTC.
    virtual std::int64_t NowMilliseconds() = 0;
};

#ifdef _WIN32
UtcTimeSource& SystemUtcTimeSource();
#endif

}  // namespace platform
