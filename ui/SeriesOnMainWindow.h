#pragma once
#include <string>

#include "platform/win32/TaskbarProgress.h"
#include "timing/SeriesRun.h"

class TfrmMain;

// The series' view of the main window: the fades through frmMain, as "Run Test" does, progress in the caption
// and on the taskbar button, and the queue read between fades.
class SeriesOnMainWindow final : public timing::SeriesWindow {
public:
    // `sessionEnding` turns true when Windows asks to end the session during the series.
    SeriesOnMainWindow(TfrmMain& form, const bool& sessionEnding);

    void SetMaximized(bool maximized) override;
    void SetAlphaBlendValue(std::uint8_t value) override;
    void ShowProgress(int done, int total) override;
    void EndProgress() override;
    bool PumpMessagesAndCheckStop() override;
    bool WaitAndCheckStop(int milliseconds) override;
    void Wait(int milliseconds) override;
    bool SessionEnding() const override { return sessionEnding_; }

private:
    TfrmMain& form_;
    std::wstring caption_;
    platform::TaskbarProgress taskbar_;
    const bool& sessionEnding_;
    bool stopAsked_ = false;
};
