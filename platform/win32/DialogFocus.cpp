/*
 * Saves the form's focused control on deactivation and puts the focus back on activation.
 */
#include "platform/win32/DialogFocus.h"

namespace platform {

void DialogFocus::Follow(UINT message, WPARAM wParam) {
    HWND form = form_.Handle();
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(form, focus)) lastFocus_ = focus;
        return;
    }
    // IsChild is false for a destroyed window, so an outdated handle leads to the first tab stop.
    HWND target = (lastFocus_ && IsChild(form, lastFocus_)) ? lastFocus_ : GetNextDlgTabItem(form, nullptr, FALSE);
    if (target) SetFocus(target);
}

}  // namespace platform
