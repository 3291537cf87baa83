#include "timing/FadingWindow.h"

namespace timing {
namespace {

constexpr std::uint8_t kOpaque = 255;

}  // namespace

void RestoreWindow(FadingWindow& window) {
    window.SetMaximized(false);
    window.SetAlphaBlendValue(kOpaque);
}

void TryRestoreWindow(FadingWindow& window) noexcept {
    try {
        window.SetMaximized(false);
    } catch (...) {
    }
    try {
        window.SetAlphaBlendValue(kOpaque);
    } catch (...) {
    }
}

}  // namespace timing
