/*
 * Lets a running series drive the main window and keeps the program responsive meanwhile. Progress
 * goes to the caption and the taskbar button, and the waits read the message queue as they pass
 * the time. A stop request, once seen, stays in stopAsked_, so whichever call meets it, later
 * checks still report it.
 */
#include "ui/SeriesOnMainWindow.h"

#include "platform/DecimalText.h"
#include "ui/MessagesBetweenFades.h"
#include "ui/Unit1.h"

SeriesOnMainWindow::SeriesOnMainWindow(TfrmMain& form, const bool& sessionEnding)
    : form_(form), caption_(form.Caption()), taskbar_(form.Handle()), sessionEnding_(sessionEnding) {}

void SeriesOnMainWindow::SetMaximized(bool maximized) {
    form_.SetWindowState(maximized ? platform::TWindowState::wsMaximized : platform::TWindowState::wsNormal);
}

void SeriesOnMainWindow::SetAlphaBlendValue(std::uint8_t value) { form_.SetAlphaBlendValue(value); }

// `done` counts finished fades, so 0 of 20 reads "Run 1 of 20".
void SeriesOnMainWindow::ShowProgress(int done, int total) {
    form_.SetCaption(caption_ + L" - Run " + platform::DecimalDigits(static_cast<std::uint64_t>(done) + 1) + L" of " +
                     platform::DecimalDigits(static_cast<std::uint64_t>(total)));
    taskbar_.Show(done, total);
}

void SeriesOnMainWindow::EndProgress() {
    form_.SetCaption(caption_);
    taskbar_.Clear();
}

bool SeriesOnMainWindow::PumpMessagesAndCheckStop() {
    // Stopped for the session's end, the series reads nothing more: see HandleMessagesBetweenFades.
    if (sessionEnding_) return true;
    // The call stands left of the || so that messages are still handled after a stop was asked.
    stopAsked_ = HandleMessagesBetweenFades(form_.Handle(), form_.Application(), sessionEnding_) || stopAsked_;
    return stopAsked_;
}

bool SeriesOnMainWindow::WaitAndCheckStop(int milliseconds) {
    const DWORD start = GetTickCount();
    while (!PumpMessagesAndCheckStop()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        const DWORD waited = GetTickCount() - start;
        if (waited >= static_cast<DWORD>(milliseconds)) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds) - waited, QS_ALLINPUT);
    }
    return true;
}

void SeriesOnMainWindow::Wait(int milliseconds) {
    // Ending the session, the series reads no message, and one waiting in the queue would end every wait at once.
    if (sessionEnding_) {
        Sleep(static_cast<DWORD>(milliseconds));
        return;
    }
    // Unlike WaitAndCheckStop, a stop request does not shorten this wait.
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < static_cast<DWORD>(milliseconds); waited = GetTickCount() - start) {
        PumpMessagesAndCheckStop();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds) - waited, QS_ALLINPUT);
    }
}
