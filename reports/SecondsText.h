#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace reports {

// Elapsed milliseconds as seconds in the run time's general number format with precision 8: at most
// eight significant digits, the ninth rounding half up, no trailing zeros, no digit grouping.
std::wstring SecondsText(std::int32_t milliseconds, std::wstring_view decimalSymbol);

}  // namespace reports
