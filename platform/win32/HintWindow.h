#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Window.h"

namespace platform {

// The tooltip window that shows the hints of a form's controls. The hints are kept as the controls are made;
// the window itself is made when the mouse first moves over the form (Prepare), not with the form: it is the
// costliest window a start would create, and many runs never show a hint.
class THintWindow : public Window {
public:
    explicit THintWindow(const Window& form) : form_(form) {}

    void Add(HWND control, std::wstring hint);
    // Makes the window once, when there are hints to show.
    void Prepare();

private:
    void Register(HWND control, const std::wstring& hint);

    const Window& form_;
    std::vector<std::pair<HWND, std::wstring>> hints_;
    bool prepared_ = false;
};

}  // namespace platform
