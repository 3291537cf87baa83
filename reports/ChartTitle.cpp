/*
 * Builds the chart's title from left to right, each optional part bringing its own leading comma
 * so that leaving it out leaves no stray separator.
 */
#include "reports/ChartTitle.h"

#include "platform/DecimalText.h"
#include "platform/Widen.h"
#include "reports/ComparisonVerdict.h"
#include "reports/UtcTimestampText.h"

namespace reports {

std::wstring ChartTitle(const timing::SeriesAnalysis& analysis, std::wstring_view windowsVersion,
                        std::wstring_view decimalSymbol) {
    const std::vector<timing::FadeRecord>& series = analysis.countedFades;
    std::wstring title = L"Vitrolux";
    if (!series.empty()) {
        // The first ten characters are the date, as in "2026-12-15". front() needs a fade to read,
        // so an empty series names no day.
        const std::string day = UtcTimestampText(series.front().startedUtcMilliseconds).substr(0, 10);
        title += L", " + platform::Widen(day);
    }
    title += L", Windows " + std::wstring(windowsVersion) + L", " +
             platform::DecimalDigits(series.size()) + (series.size() == 1 ? L" fade" : L" fades");
    if (analysis.comparison) title += L", " + ComparisonVerdict(*analysis.comparison, decimalSymbol);
    return title;
}

}  // namespace reports
