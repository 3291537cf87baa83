/*
 * Empties the thread's message queue between two fades, and decides for each message whether it is
 * dropped, taken as a wish to stop or dispatched as usual. Messages for windows other than the
 * main one and its children are dispatched unfiltered.
 */
#include "ui/MessagesBetweenFades.h"

namespace {

bool IsUserInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Both count as user input as well, so without this exception the filter would swallow them.
bool AsksToClose(const MSG& message) {
    return (message.message == WM_NCLBUTTONDOWN && message.wParam == HTCLOSE) ||
           (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4);
}

}  // namespace

bool HandleMessagesBetweenFades(HWND mainWindow, const platform::TApplication& application, const bool& sessionEnding) {
    bool stop = false;
    MSG message{};
    // WM_QUERYENDSESSION is sent, so it is handled inside PeekMessageW and turns sessionEnding on there.
    while (!sessionEnding && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return true;
        }
        const bool forMainWindow = message.hwnd == mainWindow || IsChild(mainWindow, message.hwnd);
        if (forMainWindow && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            stop = true;
            // Esc is not passed on, and the loop runs on to clear what else is waiting.
            continue;
        }
        if (forMainWindow && IsUserInput(message.message) && !AsksToClose(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return stop || sessionEnding || application.Terminated();
}
