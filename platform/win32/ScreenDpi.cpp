/*
 * Reads the vertical pixels per inch from the screen's device context, then releases it.
 */
#include "platform/win32/ScreenDpi.h"

#include <windows.h>

namespace platform {

int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

}  // namespace platform
