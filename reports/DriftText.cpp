/*
 * Words the drift line only for a test that found a drift; the sign of the change picks "fell" or
 * "rose".
 */
#include "reports/DriftText.h"

#include <cmath>

#include "reports/PercentText.h"

namespace reports {

std::wstring DriftLine(const std::optional<timing::DriftTest>& drift, std::wstring_view decimalSymbol) {
    if (!drift || !drift->drifted) return {};
    // A last fade at 0.36 of the first gives -0.64, printed as 64 %.
    const double change = drift->lastOverFirst - 1;
    return (change < 0 ? L"* the times fell by about " : L"* the times rose by about ") +
           PercentText(std::abs(change), decimalSymbol) + L" % from first to last\r\n";
}

}  // namespace reports
