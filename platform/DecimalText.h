#pragma once
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace platform {

// The decimal digits of a number. std::to_chars, not std::to_wstring: the latter brings the whole printf
// machinery into the executable.
inline std::string NarrowDecimalDigits(std::uint64_t value) {
    char digits[20];  // 18446744073709551615, the largest value, has 20
    char* end = std::to_chars(digits, std::end(digits), value).ptr;
    return std::string(digits, end);
}

inline std::wstring DecimalDigits(std::uint64_t value) {
    const std::string digits = NarrowDecimalDigits(value);
    return std::wstring(digits.begin(), digits.end());
}

// mantissa × 10^exponent written out in full, without digit grouping or trailing zeros after the symbol.
std::wstring DecimalText(std::uint64_t mantissa, int exponent, std::wstring_view decimalSymbol);

}  // namespace platform
