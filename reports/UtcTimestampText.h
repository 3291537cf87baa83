#pragma once
#include <cstdint>
#include <string>

namespace reports {

// ISO 8601 in UTC with milliseconds, "2026-12-15T11:17:31.042Z", for years 0 to 9999. Worked out from the
// count alone, with no locale or time-zone function, so the text cannot depend on the machine's settings.
std::string UtcTimestampText(std::int64_t millisecondsSince1970);

}  // namespace reports
