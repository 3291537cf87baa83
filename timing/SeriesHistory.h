#pragma once
#include <span>
#include <string>
#include <vector>

#include "timing/FadeRecord.h"
#include "timing/SeriesAnalysis.h"

namespace timing {

// Every series since start-up, in the order they ran: the fades each kept and the report it ended with.
class SeriesHistory {
public:
    // The number the next series runs under, 1 for the first; every series asked for takes one.
    int NumberNextSeries() { return ++seriesCount_; }
    // The fades of a series that has ended, kept before anything is made from them, so that a failure in making
    // its report loses none; with them, once made, the analysis of the latest series that kept any.
    void KeepFades(std::span<const FadeRecord> fades);
    void KeepAnalysis(SeriesAnalysis analysis);
    // Its report, kept followed by CR LF, so that "Copy Results" shows an empty line between reports.
    void KeepReport(const std::wstring& report);

    bool HasFades() const { return !fades_.empty(); }
    // Every fade kept, for the CSV.
    std::span<const FadeRecord> Fades() const { return fades_; }
    // Of the latest series that kept any fades; a series under way has none until it ends.
    const SeriesAnalysis& LatestAnalysis() const { return latestAnalysis_; }
    const std::wstring& Reports() const { return reports_; }

private:
    std::vector<FadeRecord> fades_;
    SeriesAnalysis latestAnalysis_;
    std::wstring reports_;
    int seriesCount_ = 0;
};

}  // namespace timing
