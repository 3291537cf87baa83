#pragma once
#include <windows.h>

#include <exception>
#include <functional>

#include "platform/win32/Window.h"

namespace platform {
class DibCanvas;
}

// The resizable chart window, owned by the main window: "Vitrolux - Chart" with the program's icon. It paints
// through `paint` into a picture of its client area at the screen's DPI, so it never flickers; Esc closes it,
// Ctrl+C puts that picture on the clipboard and "Save as PNG..." in its system menu calls `savePng`.
class ChartWindow : public platform::Window {
public:
    struct Events {
        std::function<void(platform::DibCanvas& canvas, double dpiScale)> paint;
        std::function<void()> savePng;
    };

    ChartWindow(HWND owner, Events events);
    ~ChartWindow() override;

    // Opens the window, or brings it to the front when it is open.
    void Show();
    // Paints it again, as after a new series; nothing when it is closed.
    void Redraw();
    // Greys "Save as PNG..." and turns Ctrl+C and that command down while work elsewhere must not be disturbed.
    void EnableCommands(bool enabled);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    // Runs `use` on a picture of the client area painted afresh.
    void WithPicture(const std::function<void(const platform::DibCanvas&)>& use);

    HWND owner_;
    Events events_;
    bool paintFailureReported_ = false;
    bool commandsEnabled_ = true;
};
