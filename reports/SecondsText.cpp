#include "reports/SecondsText.h"

#include "platform/DecimalText.h"

namespace reports {
namespace {

constexpr int kPrecision = 8;

// Every int32 count of milliseconds divided by 1000 has at most ten significant decimal digits, so
// rounding the extended-precision quotient to 18 digits gives back the exact decimal value; working on
// the integer keeps that exactness without relying on the platform's long double.
std::int64_t RoundToPrecision(std::int64_t milliseconds) {
    int digits = 0;
    for (std::int64_t rest = milliseconds; rest != 0; rest /= 10) ++digits;
    if (digits <= kPrecision) return milliseconds;
    std::int64_t scale = 1;
    for (int i = kPrecision; i < digits; ++i) scale *= 10;
    const std::int64_t kept = milliseconds / scale;
    const bool roundUp = milliseconds / (scale / 10) % 10 >= 5;
    return (kept + (roundUp ? 1 : 0)) * scale;
}

}  // namespace

std::wstring SecondsText(std::int32_t milliseconds, std::wstring_view decimalSymbol) {
    const bool negative = milliseconds < 0;
    const std::int64_t magnitude = RoundToPrecision(negative ? -std::int64_t{milliseconds} : milliseconds);
    return (negative ? L"-" : L"") + platform::DecimalText(static_cast<std::uint64_t>(magnitude), -3, decimalSymbol);
}

}  // namespace reports
