#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timing/SeriesAnalysis.h"

namespace reports {

// What the report tells of how the series ran, beyond its fades.
struct SeriesReportPlan {
    int plannedFades = 0;  // counted ones in all, both states together when comparing
    bool compare = false;
    bool warmUp = false;  // one fade ran before the first counted one and was not counted
    std::optional<double> withinPercent{};  // asked to stop once the result was known within +/- this per cent
    bool stoppedWhenKnown = false;        // and stopped for that
    // The width of the interval the stopping rule last judged where the series could stop: none when it never could,
    // and inside it none when there was no interval.
    std::optional<std::optional<double>> judgedRelativeHalfWidth{};
    std::optional<std::wstring> error{};  // the text of the error that ended it, which names the call that failed
    bool sessionEnding = false;           // stopped because Windows was ending the session
    // The user's audio buffer, which the window's thread's stalls are put in; and the audio probe run with nothing
    // fading before the first counted fade, where it ran.
    timing::AudioBufferSetting buffer{};
    timing::AudioFade idleAudio{};
    int spoiltFades = 0;                  // run but not kept: composition changed on its own during them
    std::vector<std::wstring> endNotes{};   // why a comparison stopped, that composition is not back: said last
};

// The memo item for a series, every line ending in CR LF: a block for each composition state the fades ran
// under, in the order the states first ran, and with both states the off/on ratio with its interval and the
// verdict. When fewer fades came back than planned the series stopped early, and the first line says so and,
// when that was because the result was known, an error or the session's end ended it, says that too; when a series
// asked to stop once known ran all its fades, the first line says how wide the interval the rule judged still was.
std::wstring SeriesReport(const timing::SeriesAnalysis& analysis, const SeriesReportPlan& plan,
                          std::wstring_view decimalSymbol);

}  // namespace reports
