#pragma once
#include <string>
#include <string_view>

#include "timing/OffOnComparison.h"

namespace reports {

// The comparison in words: the ratio as how long fades with Aero Glass off took against on, with its 95 %
// interval, then the verdict. A state is named faster only when the whole interval lies on its side of 1; "faster
// by" is the time the faster state saves as a share of the slower one's, 1 - r for off (r = off/on) and 1 - 1/r
// for on. Otherwise "no difference found", and with too few units for an interval no verdict at all, e.g.
// "Aero Glass off/on: fades with Aero Glass off took 0.65 times as long (95 % interval 0.61 to 0.72): off was
// faster by 35 %". Ratios have two decimals, three where two would show an end of an interval that leaves out 1
// as 1.00.
std::wstring ComparisonVerdict(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol);

// The memo's line: the verdict and how the comparison ran, e.g. "... off was faster by 35 % (12 units of blocks of
// 2 fades in random order, seed 3141592653)".
std::wstring ComparisonLine(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol);

// The audio thread's comparison on the same units, each fade's worst lateness: "audio thread off/on: worst
// lateness with Aero Glass off 0.14 times as long (95 % interval 0.10 to 0.20): the audio thread was later with Aero
// Glass on", a state named only when the whole interval lies on its side of 1, and otherwise "no difference
// found".
std::wstring AudioComparisonVerdict(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol);

// Said under the line when units too short for a contrast were left out of it, e.g. "1 unit was too short to
// compare and is not in the ratio".
std::wstring UnitsLeftOutText(int units);

}  // namespace reports
