/*
 * Gives code that needs the local wall clock a source that can be replaced.
 */
#pragma once
#include "platform/LocalDateTime.h"

namespace platform {

// Seam over GetLocalTime.
class LocalTimeSource {
public:
    virtual ~LocalTimeSource() = default;
    virtual LocalDateTime Now() = 0;
};

#ifdef _WIN32
LocalTimeSource& SystemLocalTimeSource();
#endif

}  // namespace platform
