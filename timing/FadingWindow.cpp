/*
 * Puts the window back in two steps: in one function an exception from the first skips the second,
 * in the other both are attempted.
 */
#include "timing/FadingWindow.h"

namespace timing {

void RestoreWindow(FadingWindow& window) {
    window.SetMaximized(false);
    window.SetAlphaBlendValue(platform::kOpaqueAlpha);
}

void TryRestoreWindow(FadingWindow& window) noexcept {
    try {
        window.SetMaximized(false);
    } catch (...) {
    }
    try {
        window.SetAlphaBlendValue(platform::kOpaqueAlpha);
    } catch (...) {
    }
}

}  // namespace timing
