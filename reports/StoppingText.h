#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace reports {

// "the result was known within +/-2 %"
std::wstring KnownWithinText(double percent, std::wstring_view decimalSymbol);

// "without the result known within +/-2 %: the interval is still +/-3.4 % wide", or "...: too few fades for a
// 95 % interval" when there is none; a comparison's interval comes from its units, so it has too few units.
std::wstring NotKnownWithinText(double percent, std::optional<double> relativeHalfWidth, bool compare,
                                std::wstring_view decimalSymbol);

}  // namespace reports
