/*
 * Answers the current local date and time, to the second, from one shared source.
 */
#include <windows.h>

#include "platform/LocalTimeSource.h"

namespace platform {
namespace {

class Win32LocalTimeSource final : public LocalTimeSource {
public:
    LocalDateTime Now() override {
        SYSTEMTIME time{};
        // One call fills all the fields, so they belong to the same instant even around midnight.
        GetLocalTime(&time);
        return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
    }
};

}  // namespace

LocalTimeSource& SystemLocalTimeSource() {
    static Win32LocalTimeSource source;
    return source;
}

}  // namespace platform
