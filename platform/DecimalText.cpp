/*
 * Places the decimal symbol by working on the digit text, so no floating-point rounding comes in.
 */
#include "platform/DecimalText.h"

namespace platform {

std::wstring DecimalText(std::uint64_t mantissa, int exponent, std::wstring_view decimalSymbol) {
    std::wstring digits = DecimalDigits(mantissa);
    if (exponent >= 0) {
        if (mantissa != 0) digits.append(static_cast<std::size_t>(exponent), L'0');
    } else {
        const auto decimals = static_cast<std::size_t>(-exponent);
        // The padding leaves at least one digit before the symbol: 5 with exponent -2 becomes 005,
        // then 0.05.
        if (digits.size() <= decimals) digits.insert(0, decimals - digits.size() + 1, L'0');
        std::wstring fraction = digits.substr(digits.size() - decimals);
        digits.resize(digits.size() - decimals);
        // For an all-zero fraction the search gives npos, and npos + 1 is 0, so all of it is
        // erased.
        fraction.erase(fraction.find_last_not_of(L'0') + 1);
        if (!fraction.empty()) {
            digits += decimalSymbol;
            digits += fraction;
        }
    }
    return digits;
}

}  // namespace platform
