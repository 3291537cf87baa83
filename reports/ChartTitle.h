#pragma once
#include <string>
#include <string_view>

#include "timing/SeriesAnalysis.h"

namespace reports {

// The chart's title line: the day the series started (UTC, year first, so it reads the same everywhere), the
// Windows version and how many fades it holds, e.g. "Vitrolux, 2026-12-15, Windows 6.1.7601, 20 fades"; a
// series of both states adds the comparison's verdict as the series report words it, without the units and
// the seed. The fades are the counted ones.
std::wstring ChartTitle(const timing::SeriesAnalysis& series, std::wstring_view windowsVersion,
                        std::wstring_view decimalSymbol);

}  // namespace reports
