#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/FormDesign.h"
#include "platform/win32/Font.h"
#include "platform/win32/ScreenDpi.h"

namespace platform {

// Turns a stored design's pixels at its PixelsPerInch into pixels on this screen.
struct DesignScale {
    int screenPixelsPerInch = kDefaultPixelsPerInch;
    int designPixelsPerInch = kDefaultPixelsPerInch;
    int operator()(int value) const { return MulDiv(value, screenPixelsPerInch, designPixelsPerInch); }
};

// A colour name a design stores (clNavy, clBtnFace, ...); an unknown name is an error in the design.
COLORREF ReadColor(std::string_view name);
// Reads "<prefix>.Name/Height/Color/Style" over the given font, its height scaled for this screen.
FontSpec ReadFont(const DesignObject& design, const std::string& prefix, FontSpec font, const DesignScale& scale);
// The Anchor flags of "Anchors = [akLeft, akBottom]"; left and top when none are stored.
unsigned ReadAnchors(const DesignObject& design);

}  // namespace platform
