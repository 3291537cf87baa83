/*
 * Splits an integer count into whole part and fraction by a power of ten, so trailing zeros stay.
 */
#include "reports/FixedDecimalText.h"

#include "platform/DecimalText.h"

namespace reports {

std::wstring FixedDecimalText(std::int64_t units, int decimals, std::wstring_view decimalSymbol) {
    const bool negative = units < 0;
    const auto raw = static_cast<std::uint64_t>(units);
    // Negated as unsigned, since the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - raw : raw;
    std::uint64_t unitsPerWhole = 1;
    for (int i = 0; i < decimals; ++i) unitsPerWhole *= 10;
    std::wstring text = negative ? L"-" : L"";
    // With 2 decimals, 1205 gives 12 here and 100 + 5 below, whose "105" loses its 1 to leave
    // "05".
    text += platform::DecimalDigits(magnitude / unitsPerWhole);
    if (decimals > 0) {
        text += decimalSymbol;
        // The leading 1 keeps the fraction's leading zeros.
        text += platform::DecimalDigits(unitsPerWhole + magnitude % unitsPerWhole).substr(1);
    }
    return text;
}

}  // namespace reports
