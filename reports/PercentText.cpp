/*
 * Rounds a fraction to whole tenths of a per cent, then writes that integer as decimal text.
 */
#include "reports/PercentText.h"

#include <cmath>
#include <cstdint>

#include "platform/DecimalText.h"

namespace reports {
namespace {

// The sign is dropped here: -0.079 gives 79, written as "7.9".
std::uint64_t Tenths(double fraction) { return static_cast<std::uint64_t>(std::llround(std::abs(fraction) * 1000.0)); }

}  // namespace

std::wstring PercentText(double fraction, std::wstring_view decimalSymbol) {
    return platform::DecimalText(Tenths(fraction), -1, decimalSymbol);
}

std::wstring SignedPercentText(double fraction, std::wstring_view decimalSymbol) {
    // Tests the rounded size, so -0.0004 gives "0", not "-0".
    if (Tenths(fraction) == 0) return L"0";
    return (fraction < 0.0 ? L"-" : L"+") + PercentText(fraction, decimalSymbol);
}

}  // namespace reports
