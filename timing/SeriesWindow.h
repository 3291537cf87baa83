#pragma once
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
    // Reads messages for about this long whatever the user asked: composition is put back after a stop too.
    virtual void Wait(int milliseconds) = 0;
    // Once a check above said stop: whether Windows, ending the session, asked it rather than the user.
    virtual bool SessionEnding() const { return false; }
};

}  // namespace timing
