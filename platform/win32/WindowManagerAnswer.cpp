#include "platform/win32/WindowManagerAnswer.h"

namespace platform {
namespace {

constexpr DWORD kAnswerDeadlineMs = 3000;
// A window that kept its state and frame this long is taken to have had every answer.
constexpr DWORD kStillForMs = 150;
// Wine reads the manager's answers from X with the posted and paint kinds; sent messages, which would let other
// programs' requests in, are not among them.
constexpr UINT kWindowSystemWork = QS_POSTMESSAGE | QS_PAINT;

// Set once a manager has been seen answering; until then nothing waits before a window is maximised.
bool managerAnswers = false;

// Only Wine's X11 driver gives windows this property; on Windows ShowWindow is final.
bool UnderWineOnX11(HWND window) { return GetPropW(window, L"__wine_x11_whole_window") != nullptr; }

RECT FrameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// Asking for the queue's state is enough for Wine to apply the manager's answers; unlike reading the queue, it
// handles no message that another program sent, and no posted message or input.
void ReadWindowSystemAnswers(DWORD waitMs) {
    GetQueueStatus(kWindowSystemWork);
    Sleep(waitMs);
}

// Waits until the manager's answer shows: the window left the state asked for, or its frame moved from the one
// Wine gave it at once.
void AwaitAnswer(HWND window, bool maximized) {
    const RECT requested = FrameOf(window);
    const DWORD start = GetTickCount();
    do {
        ReadWindowSystemAnswers(5);
        const RECT frame = FrameOf(window);
        if ((IsZoomed(window) != FALSE) != maximized || !EqualRect(&frame, &requested)) return;
    } while (GetTickCount() - start < kAnswerDeadlineMs);
}

// Waits until the window has kept its state and frame for a moment; if a late answer left it in the other state,
// asks again then. Asking while answers are still coming would cross them and keep the two flipping. True when
// anything changed meanwhile, which only a window manager does.
bool HoldStateUntilStill(HWND window, bool maximized) {
    const DWORD start = GetTickCount();
    DWORD lastChange = start;
    RECT lastFrame = FrameOf(window);
    bool lastZoomed = IsZoomed(window) != FALSE;
    bool changed = false;
    for (;;) {
        ReadWindowSystemAnswers(10);
        const DWORD now = GetTickCount();
        const RECT frame = FrameOf(window);
        const bool zoomed = IsZoomed(window) != FALSE;
        if (zoomed != lastZoomed || !EqualRect(&frame, &lastFrame)) {
            lastFrame = frame;
            lastZoomed = zoomed;
            lastChange = now;
            changed = true;
        }
        if (now - start >= kAnswerDeadlineMs) return changed;
        if (now - lastChange < kStillForMs) continue;
        if (zoomed == maximized) return changed;
        ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        lastChange = GetTickCount();
    }
}

}  // namespace

void ShowMaximizedOrNormal(HWND window, bool maximized) {
    const bool underWine = UnderWineOnX11(window);
    // Answers still queued from before would be read against the new request and could undo it.
    if (underWine && managerAnswers) ReadWindowSystemAnswers(0);
    ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (!underWine) return;
    if (maximized) {
        // A bare display, or one whose manager has not been seen yet, never holds up a window being maximised.
        if (!managerAnswers) return;
        AwaitAnswer(window, maximized);
    }
    if (HoldStateUntilStill(window, maximized)) managerAnswers = true;
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace platform
