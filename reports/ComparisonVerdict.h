#pragma once
#include <string>
#include <string_view>

#include "timing/FadeTimeRatio.h"

namespace reports {

// "typical fade ratio 0.921 (95 % interval 0.880 to 0.970)", three decimals, or with "too few fades for a 95 %
// interval" in the brackets.
std::wstring RatioText(const timing::OffOnRatio& ratio, std::wstring_view decimalSymbol);

// A state is named faster only when the whole interval lies on its side of 1; "faster by" is the time the
// faster state saves as a share of the slower one's, 1 - r for off (r = off/on) and 1 - 1/r for on, and the
// interval is the same share at the interval's ends. Otherwise "no difference found" with the interval of the
// change from on to off, r - 1, signed; with too few fades for an interval no difference can be claimed.
std::wstring VerdictText(const timing::OffOnRatio& ratio, std::wstring_view decimalSymbol);

}  // namespace reports
