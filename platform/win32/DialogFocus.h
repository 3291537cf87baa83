#pragma once
#include <windows.h>

#include "platform/win32/Window.h"

namespace platform {

// A form's keyboard focus kept as a dialog keeps it: the control that had the focus when the form was
// deactivated gets it back when the form is activated or focused again; the first tab stop gets it otherwise.
class DialogFocus {
public:
    explicit DialogFocus(const Window& form) : form_(form) {}
    // For the form's WM_ACTIVATE and WM_SETFOCUS.
    void Follow(UINT message, WPARAM wParam);

private:
    const Window& form_;
    HWND lastFocus_ = nullptr;
};

}  // namespace platform
