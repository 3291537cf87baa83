#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "timing/FadeRecord.h"

namespace timing {

// Every series since start-up, in the order they ran: the fades each kept and the report it ended with.
class SeriesHistory {
public:
    // The number the next series runs under, 1 for the first; every series asked for takes one.
    int NumberNextSeries() { return ++seriesCount_; }
    // A series that has ended. Its report is kept followed by CR LF, so that "Copy Results" shows an empty line
    // between reports.
    void Keep(std::span<const FadeRecord> fades, const std::wstring& report);

    bool HasFades() const { return !fades_.empty(); }
    // Every fade kept, for the CSV.
    std::span<const FadeRecord> Fades() const { return fades_; }
    // The fades of the latest series that kept any; those of a series under way are kept only once it ends.
    std::span<const FadeRecord> LatestSeries() const;
    const std::wstring& Reports() const { return reports_; }

private:
    std::vector<FadeRecord> fades_;
    std::size_t latestSeriesBegin_ = 0;
    std::wstring reports_;
    int seriesCount_ = 0;
};

}  // namespace timing
