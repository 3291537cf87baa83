/*
 * Appends ended series to one fade list and one text, marking where the latest series with fades
 * begins.
 */
#include "timing/SeriesHistory.h"

namespace timing {

void SeriesHistory::Keep(std::span<const FadeRecord> fades, const std::wstring& report) {
    if (!fades.empty()) {
        // Must be read before the insert moves the end.
        latestSeriesBegin_ = fades_.size();
        fades_.insert(fades_.end(), fades.begin(), fades.end());
    }
    reports_ += report + L"\r\n";
}

std::span<const FadeRecord> SeriesHistory::LatestSeries() const {
    return std::span<const FadeRecord>(fades_).subspan(latestSeriesBegin_);
}

}  // namespace timing
