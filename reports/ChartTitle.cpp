#include "reports/ChartTitle.h"

#include "platform/DecimalText.h"
#include "platform/Widen.h"
#include "reports/ComparisonVerdict.h"
#include "reports/UtcTimestampText.h"
#include "timing/SeriesIntervals.h"

namespace reports {

std::wstring ChartTitle(std::span<const timing::FadeRecord> series, std::wstring_view windowsVersion,
                        std::wstring_view decimalSymbol) {
    std::wstring title = L"Vitrolux";
    if (!series.empty()) {
        const std::string day = UtcTimestampText(series.front().startedUtcMilliseconds).substr(0, 10);
        title += L", " + platform::Widen(day);
    }
    title += L", Windows " + std::wstring(windowsVersion) + L", " +
             platform::DecimalDigits(series.size()) + (series.size() == 1 ? L" fade" : L" fades");
    if (const auto ratio = timing::SeriesOffOnRatio(series)) {
        title += L", " + VerdictText(*ratio, decimalSymbol);
    }
    return title;
}

}  // namespace reports
