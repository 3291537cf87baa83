/*
 * Builds the title by appending comma-separated parts in a fixed order, leaving out those the
 * series cannot supply.
 */
#include "reports/ChartTitle.h"

#include "platform/DecimalText.h"
#include "platform/Widen.h"
#include "reports/ComparisonVerdict.h"
#include "reports/UtcTimestampText.h"
#include "timing/OffOnComparison.h"

namespace reports {

std::wstring ChartTitle(std::span<const timing::FadeRecord> series, std::wstring_view windowsVersion,
                        std::wstring_view decimalSymbol) {
    std::wstring title = L"Vitrolux";
    if (!series.empty()) {
        // The first ten characters hold the date, as in 2026-12-15; front() relies on the check
        // for an empty series.
        const std::string day = UtcTimestampText(series.front().startedUtcMilliseconds).substr(0, 10);
        title += L", " + platform::Widen(day);
    }
    title += L", Windows " + std::wstring(windowsVersion) + L", " +
             platform::DecimalDigits(series.size()) + (series.size() == 1 ? L" fade" : L" fades");
    // Without a comparison the title ends at the count, "0 fades" for an empty series.
    if (const auto comparison = timing::CompareOffOn(series)) {
        title += L", " + ComparisonVerdict(*comparison, decimalSymbol);
    }
    return title;
}

}  // namespace reports
