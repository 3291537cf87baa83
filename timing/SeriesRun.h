#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "platform/Stopwatch.h"
#include "platform/UtcTimeSource.h"
#include "timing/FadeRecord.h"
#include "timing/FadingWindow.h"

namespace timing {

// The main window as a series drives it.
class SeriesWindow : public FadingWindow {
public:
    virtual ~SeriesWindow() = default;
    // Called before each fade: `done` fades of `total` are counted so far, so the one about to run is done + 1.
    virtual void ShowProgress(int done, int total) = 0;
    // Puts the caption back and clears the taskbar progress.
    virtual void EndProgress() = 0;
    // Reads the waiting messages so the window repaints; true once the user pressed Esc or closed the window.
    virtual bool PumpMessagesAndCheckStop() = 0;
    // Reads messages for about this long, giving a composition switch time to settle; true as for
    // PumpMessagesAndCheckStop.
    virtual bool WaitAndCheckStop(int milliseconds) = 0;
};

struct SeriesPlan {
    int fadeCount = 0;  // for each composition state when comparing; with withinPercent the most
    bool compare = false;
    std::optional<double> withinPercent;  // stop once the result is known within +/- this many per cent
};

struct SeriesServices {
    platform::StopwatchTimebase& stopwatchTimebase;
    composition::CompositionService& composition;
    platform::UtcTimeSource& utcTime;
    int seriesNumber;
};

// ResultKnown: the plan's withinPercent was met, at the latest with its last fade.
enum class SeriesOutcome { Completed, ResultKnown, StoppedByUser, CompositionUnreachable };

struct SeriesResult {
    std::vector<FadeRecord> fades;
    SeriesOutcome outcome = SeriesOutcome::Completed;
    std::wstring message;  // why the comparison stopped, for CompositionUnreachable
    int fadesAsked = 0;    // what the progress counts to: the fade count, or twice it when comparing
};

// Fades the maximised window from opacity 255 to 0 again and again, timing each opacity assignment. One
// warm-up fade runs first and is not returned.
// Without comparison composition is left as it is and each fade records the state found right after it.
// With comparison, blocks of up to five fades alternate between the state composition has at the start (A)
// and the other one (B), each state leading in turn: A B B A A B B A ...; a fade counts only when composition
// was in the asked state just before and just after it.
// With withinPercent the series stops early, at the end of a block that leaves both states with as many fades,
// once the stopping rule (timing/StoppingRule.h) finds its result known within that many per cent.
// However the series ends, even by an error, which then goes on, the window is left normal and opaque, its
// progress ended, and composition asked back into its state at the start if it was switched.
SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services);

}  // namespace timing
