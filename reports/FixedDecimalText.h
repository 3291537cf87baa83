#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace reports {

// A count of 10^-decimals units written with exactly `decimals` digits after the decimal symbol: 1234567
// with 3 decimals is "1234.567". Worked on the integer, so no binary fraction can round a digit away.
std::wstring FixedDecimalText(std::int64_t units, int decimals, std::wstring_view decimalSymbol);

}  // namespace reports
