#pragma once
#include <string>
#include <string_view>

namespace reports {

// A fraction as per cent with at most one decimal, the tenth rounded half away from zero and a trailing zero
// dropped: 0.079 is "7.9", 0.12 is "12", 0.0004 is "0". PercentText gives the size alone; SignedPercentText
// puts "+" or "-" before any size that does not round to 0.
std::wstring PercentText(double fraction, std::wstring_view decimalSymbol);
std::wstring SignedPercentText(double fraction, std::wstring_view decimalSymbol);

}  // namespace reports
