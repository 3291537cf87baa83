/*
 * Reads the display's current size and refresh rate from Windows.
 */
#include "platform/win32/DisplayMode.h"

#include <windows.h>

namespace platform {

DisplayMode CurrentDisplayMode() {
    DEVMODEW mode{};
    // Windows requires the structure's size before the call.
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return {};
    return {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmDisplayFrequency};
}

}  // namespace platform
