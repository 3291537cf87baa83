#pragma once
#include <cstdint>
#include <string>

#include "platform/LocalDateTime.h"
#include "platform/RegionalSettings.h"

namespace reports {

// The result block of "Run Test" for a fade that took `milliseconds` and ended at `now`, in the regional settings
// given, without the line break that ends the memo item.
std::wstring RunTestText(std::int32_t milliseconds, bool glassCompositionOn, const platform::LocalDateTime& now,
                         const platform::FormatSettings& settings);

}  // namespace reports
