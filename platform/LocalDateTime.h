#pragma once

namespace platform {

// A moment of the local wall clock, as GetLocalTime gives it, to the second.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

}  // namespace platform
