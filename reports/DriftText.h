#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "timing/Drift.h"

namespace reports {

// The memo's line on fade times that drifted with their run order, "* the times rose by about 12 % from first to
// last" or "fell by about 64 %", the size from the last fade's time over the first's; empty without a drift.
std::wstring DriftLine(const std::optional<timing::DriftTest>& drift, std::wstring_view decimalSymbol);

}  // namespace reports
