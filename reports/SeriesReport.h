#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "timing/FadeRecord.h"

namespace reports {

// What the report tells of how the series ran, beyond its fades.
struct SeriesReportPlan {
    int plannedFades = 0;  // in all, both states together when comparing
    bool compare = false;
    bool warmUp = false;  // one fade ran before the first counted one and was not counted
    std::optional<double> withinPercent{};  // asked to stop once the result was known within +/- this per cent
    bool stoppedWhenKnown = false;        // and stopped for that
    std::optional<std::wstring> error{};  // the text of the error that ended it, which names the call that failed
    bool sessionEnding = false;           // stopped because Windows was ending the session
};

// The memo item for a series, every line ending in CR LF: a block for each composition state the fades ran
// under, in the order the states first ran, and with both states the off/on ratio with its interval and the
// verdict. When fewer fades came back than planned the series stopped early, and the first line says so and,
// when that was because the result was known, an error or the session's end ended it, says that too; when a series asked to stop once known ran all its
// fades, the first line says how wide the interval still is.
std::wstring SeriesReport(std::span<const timing::FadeRecord> fades, const SeriesReportPlan& plan,
                          std::wstring_view decimalSymbol);

}  // namespace reports
