/*
 * Reads the screen's vertical pixels per inch from a temporary device context, falling back to 96.
 */
#include "platform/win32/ScreenDpi.h"

#include <windows.h>

#include "platform/win32/ScreenCompatibleDc.h"

namespace platform {

int ScreenPixelsPerInch() {
    const ScreenCompatibleDc screen;
    const int pixelsPerInch = GetDeviceCaps(screen.Dc(), LOGPIXELSY);
    return pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
}

}  // namespace platform
