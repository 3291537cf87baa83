#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace reports {

// "the result was known within +/-2 %"
std::wstring KnownWithinText(double percent, std::wstring_view decimalSymbol);

// "without the result known within +/-2 %: the interval it stops on is still +/-3.4 % wide", from the width
// the stopping rule last judged; "...: too few fades to stop on" where it never could judge one, and "...: too
// few fades for a 95 % interval" where it could but had none. A comparison stops on units, so it has too few units.
std::wstring NotKnownWithinText(double percent, std::optional<std::optional<double>> judgedRelativeHalfWidth,
                                bool compare, std::wstring_view decimalSymbol);

}  // namespace reports
