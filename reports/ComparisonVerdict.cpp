#include "reports/ComparisonVerdict.h"

#include <cmath>
#include <cstdint>

#include "reports/FixedDecimalText.h"
#include "reports/PercentText.h"

namespace reports {
namespace {

std::wstring RatioFigure(double ratio, std::wstring_view decimalSymbol) {
    return FixedDecimalText(std::llround(ratio * 1000.0), 3, decimalSymbol);
}

std::wstring FasterText(std::wstring_view state, double saving, double lower, double upper,
                        std::wstring_view decimalSymbol) {
    return L"Aero Glass " + std::wstring(state) + L" was faster by " + PercentText(saving, decimalSymbol) +
           L" % (95 % interval " + PercentText(lower, decimalSymbol) + L" % to " + PercentText(upper, decimalSymbol) +
           L" %)";
}

}  // namespace

std::wstring RatioText(const timing::OffOnRatio& ratio, std::wstring_view decimalSymbol) {
    std::wstring text = L"typical fade ratio " + RatioFigure(ratio.estimate, decimalSymbol);
    if (!ratio.interval) return text + L" (too few fades for a 95 % interval)";
    return text + L" (95 % interval " + RatioFigure(ratio.interval->lower, decimalSymbol) + L" to " +
           RatioFigure(ratio.interval->upper, decimalSymbol) + L")";
}

std::wstring VerdictText(const timing::OffOnRatio& ratio, std::wstring_view decimalSymbol) {
    if (!ratio.interval) return L"Aero Glass off/on: too few fades for a verdict";
    const double r = ratio.estimate;
    const auto [lower, upper] = *ratio.interval;
    if (upper < 1.0) return FasterText(L"off", 1.0 - r, 1.0 - upper, 1.0 - lower, decimalSymbol);
    if (lower > 1.0) return FasterText(L"on", 1.0 - 1.0 / r, 1.0 - 1.0 / lower, 1.0 - 1.0 / upper, decimalSymbol);
    return L"Aero Glass off/on: no difference found (95 % interval " + SignedPercentText(lower - 1.0, decimalSymbol) +
           L" % to " + SignedPercentText(upper - 1.0, decimalSymbol) + L" %)";
}

}  // namespace reports
