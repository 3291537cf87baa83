#pragma once
#include <windows.h>

namespace platform {

// One WM_PAINT: BeginPaint when made, EndPaint when it goes, also when the painting in between throws, so the
// window never stays invalid and asks for the same paint again and again.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC Dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace platform
