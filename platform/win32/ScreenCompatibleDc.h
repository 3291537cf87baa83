#pragma once
#include <windows.h>

namespace platform {

// A device context of the screen's kind that belongs to no window, for measuring text and reading the screen's
// scale. It measures and reports as the screen's own does, but asking the window system for a window's or the
// screen's device context is a round trip through it: 0.1 to 0.5 ms each under Wine, a cost every start paid
// several times over.
class ScreenCompatibleDc {
public:
    ScreenCompatibleDc() : dc_(CreateCompatibleDC(nullptr)) {}
    ~ScreenCompatibleDc() {
        if (dc_) DeleteDC(dc_);
    }
    ScreenCompatibleDc(const ScreenCompatibleDc&) = delete;
    ScreenCompatibleDc& operator=(const ScreenCompatibleDc&) = delete;

    HDC Dc() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace platform
