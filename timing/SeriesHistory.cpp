/*
 * Adds the fades and report of each series to those before it, but holds one analysis at a time.
 */
#include "timing/SeriesHistory.h"

#include <utility>

namespace timing {

void SeriesHistory::KeepFades(std::span<const FadeRecord> fades) {
    fades_.insert(fades_.end(), fades.begin(), fades.end());
}

void SeriesHistory::KeepAnalysis(SeriesAnalysis analysis) {
    // A series without counted fades leaves the earlier analysis in place.
    if (!analysis.countedFades.empty()) latestAnalysis_ = std::move(analysis);
}

void SeriesHistory::KeepReport(const std::wstring& report) { reports_ += report + L"\r\n"; }

}  // namespace timing
