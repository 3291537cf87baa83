#pragma once

namespace platform {

// Pixels per inch of the screen the program draws on (the system's setting; the program is not DPI-aware per
// monitor, so this is the one scale for all its windows).
int ScreenPixelsPerInch();

}  // namespace platform
