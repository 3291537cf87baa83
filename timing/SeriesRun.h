#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "platform/Stopwatch.h"
#include "platform/UtcTimeSource.h"
#include "timing/FadeRecord.h"
#include "timing/SeriesWindow.h"

namespace timing {

struct SeriesPlan {
    int fadeCount = 0;  // for each composition state when comparing; with withinPercent the most
    bool compare = false;
    std::optional<double> withinPercent;  // stop once the result is known within +/- this many per cent
    std::optional<std::uint32_t> seed;    // of a comparison's order; drawn at random when not given
};

struct SeriesServices {
    platform::StopwatchTimebase& stopwatchTimebase;
    composition::CompositionService& composition;
    platform::UtcTimeSource& utcTime;
    int seriesNumber;
};

// ResultKnown: the plan's withinPercent was met, at the latest with its last fade. Failed: an error ended it.
// SessionEnding: stopped as StoppedByUser is, because Windows was ending the session.
enum class SeriesOutcome { Completed, ResultKnown, StoppedByUser, SessionEnding, CompositionUnreachable, Failed };

struct SeriesResult {
    std::vector<FadeRecord> fades;
    SeriesOutcome outcome = SeriesOutcome::Completed;
    std::wstring message;  // why it stopped: for CompositionUnreachable, and the error's own text for Failed
    int fadesAsked = 0;    // what the progress counts to: the fade count, or twice it when comparing
    int blockLength = 0;   // of a comparison: each of its whole units holds 4 * blockLength fades
};

// Fades the maximised window from opacity 255 to 0 again and again, timing each opacity assignment. One
// warm-up fade runs first and is not returned.
// Without comparison composition is left as it is and each fade records the state found right after it.
// With comparison, composition is first switched to the other state, which tells what a switch costs, and the
// warm-up fade runs there, which tells what a fade costs; from the two the block length is chosen
// (timing/BlockLength.h) and the fades run in units of blocks as timing/ComparisonSchedule.h orders them from
// the plan's seed. A fade counts only when composition was in the asked state just before and just after it.
// With withinPercent the series stops early, at the end of a block that leaves both states with as many fades,
// once the stopping rule (timing/StoppingRule.h) finds its result known within that many per cent.
// However the series ends the window is left normal and opaque, its progress ended, and composition asked back
// into its state at the start if it was switched. An error does not end it there: the fades done come back with
// the outcome Failed and the error's text.
SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services);

}  // namespace timing
