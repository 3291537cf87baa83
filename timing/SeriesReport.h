#pragma once
#include <span>
#include <string>
#include <string_view>

#include "timing/FadeRecord.h"

namespace timing {

// The memo item for a series, every line ending in CR LF: a block for each composition state the fades ran
// under, in the order the states first ran, and with both states a line comparing their medians.
// `plannedFades` is how many fades the series was to run in all; when fewer came back it stopped early, and
// the first line says so.
std::wstring SeriesReport(std::span<const FadeRecord> fades, int plannedFades, std::wstring_view decimalSymbol);

}  // namespace timing
