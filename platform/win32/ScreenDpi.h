#pragma once

namespace platform {

// Pixels per inch at 100 % scaling: the scale that sizes written in pixels assume.
inline constexpr int kDefaultPixelsPerInch = 96;

// Pixels per inch of the screen the program draws on (the system's setting; the program is not DPI-aware per
// monitor, so this is the one scale for all its windows).
int ScreenPixelsPerInch();

}  // namespace platform
