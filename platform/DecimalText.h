#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The decimal digits of a number. Written out by hand because std::to_wstring brings the whole printf
// machinery into the executable.
inline std::wstring DecimalDigits(std::uint64_t value) {
    wchar_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::wstring text;
    text.reserve(static_cast<std::size_t>(count));
    while (count > 0) text.push_back(digits[--count]);
    return text;
}

}  // namespace platform
