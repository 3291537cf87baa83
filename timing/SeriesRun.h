#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "platform/Stopwatch.h"
#include "platform/UtcTimeSource.h"
#include "timing/FadeRecord.h"

namespace timing {

// The main window as a series drives it.
class SeriesWindow {
public:
    virtual ~SeriesWindow() = default;
    virtual void SetMaximized(bool maximized) = 0;
    virtual void SetAlphaBlendValue(std::uint8_t value) = 0;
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
    int fadeCount = 0;  // for each composition state when comparing
    bool compare = false;
};

struct SeriesServices {
    platform::StopwatchTimebase& stopwatchTimebase;
    composition::CompositionService& composition;
    platform::UtcTimeSource& utcTime;
    int seriesNumber;
};

enum class SeriesOutcome { Completed, StoppedByUser, CompositionUnreachable };

struct SeriesResult {
    std::vector<FadeRecord> fades;
    SeriesOutcome outcome = SeriesOutcome::Completed;
    std::wstring message;  // why the comparison stopped, for CompositionUnreachable
    int fadesAsked = 0;    // what the progress counts to: the fade count, or twice it when comparing
};

// Fades the maximised window from opacity 255 to 0 again and again, timing each opacity assignment.
// Without comparison composition is left as it is and each fade records the state found right after it.
// With comparison, blocks of up to five fades alternate between the state composition has at the start
// and the other one; a fade counts only when composition was in the asked state just before and just
// after it. However the series ends, even by an error, which then goes on, the window is left normal and
// opaque, its progress ended, and composition asked back into its state at the start if it was switched.
SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services);

}  // namespace timing
