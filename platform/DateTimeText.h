#pragma once
#include <string>

#include "platform/LocalDateTime.h"
#include "platform/RegionalSettings.h"

namespace platform {

// The run time's default date-time text: the short date, then, unless the time is midnight to the
// second, a blank and the long time.
std::wstring DateTimeText(const LocalDateTime& moment, const FormatSettings& settings);

}  // namespace platform
