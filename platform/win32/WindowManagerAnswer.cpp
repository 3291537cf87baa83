#include "platform/win32/WindowManagerAnswer.h"

namespace platform {
namespace {

// How long the first maximise waits for a manager's answer before taking it that there is no manager.
constexpr DWORD kFirstAnswerMs = 500;
constexpr DWORD kAnswerDeadlineMs = 3000;
// A window that kept its state and frame this long is taken to have had every answer.
constexpr DWORD kStillForMs = 100;
// Wine reads the manager's answers from X with the posted and paint kinds; sent messages, which would let other
// programs' requests in, are not among them.
constexpr UINT kWindowSystemWork = QS_POSTMESSAGE | QS_PAINT;

enum class WindowManager { Unknown, Absent, Present };
WindowManager windowManager = WindowManager::Unknown;

// Only Wine's X11 driver gives windows this property; on Windows ShowWindow is final.
bool UnderWineOnX11(HWND window) { return GetPropW(window, L"__wine_x11_whole_window") != nullptr; }

RECT FrameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// Asking for the queue's state is enough for Wine to apply the manager's answers; unlike reading the queue, it
// handles no message that another program sent, and no posted message or input.
void ReadWindowSystemAnswers(HWND, DWORD waitMs) {
    GetQueueStatus(kWindowSystemWork);
    Sleep(waitMs);
}

// True once the frame the manager gives the maximised window replaces the one Wine set at once.
bool SawManagerAnswerMaximise(HWND window, DWORD deadlineMs) {
    const RECT requested = FrameOf(window);
    const DWORD start = GetTickCount();
    do {
        ReadWindowSystemAnswers(window, 5);
        const RECT frame = FrameOf(window);
        if (!EqualRect(&frame, &requested)) return true;
    } while (GetTickCount() - start < deadlineMs);
    return false;
}

// Asks again for the state while late answers undo it, until the window has kept state and frame for a moment.
void HoldStateUntilStill(HWND window, bool maximized) {
    const DWORD start = GetTickCount();
    DWORD lastChange = start;
    RECT lastFrame = FrameOf(window);
    for (;;) {
        ReadWindowSystemAnswers(window, 10);
        const DWORD now = GetTickCount();
        if ((IsZoomed(window) != FALSE) != maximized) {
            ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
            lastChange = now;
        }
        const RECT frame = FrameOf(window);
        if (!EqualRect(&frame, &lastFrame)) {
            lastFrame = frame;
            lastChange = now;
        }
        if (now - lastChange >= kStillForMs || now - start >= kAnswerDeadlineMs) return;
    }
}

}  // namespace

void AwaitWindowManagerAnswer(HWND window, bool maximized) {
    if (windowManager == WindowManager::Absent || !UnderWineOnX11(window)) return;
    if (maximized) {
        const bool answered = SawManagerAnswerMaximise(
            window, windowManager == WindowManager::Unknown ? kFirstAnswerMs : kAnswerDeadlineMs);
        if (windowManager == WindowManager::Unknown) {
            windowManager = answered ? WindowManager::Present : WindowManager::Absent;
            if (!answered) return;
        }
    } else if (windowManager == WindowManager::Unknown) {
        return;
    }
    HoldStateUntilStill(window, maximized);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace platform
