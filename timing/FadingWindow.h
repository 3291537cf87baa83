#pragma once
#include <cstdint>

#include "platform/Opacity.h"

namespace timing {

// A window that a fade maximises and takes from platform::kOpaqueAlpha to transparent, step by step.
class FadingWindow {
public:
    virtual ~FadingWindow() = default;
    virtual void SetMaximized(bool maximized) = 0;
    virtual void SetAlphaBlendValue(std::uint8_t value) = 0;
};

// Back to the normal state, then to full opacity, so that the window never stays invisible.
void RestoreWindow(FadingWindow& window);
// The same once an error is on its way: that error matters more than a second one met while putting the window
// back, so each step is tried alone and what it raises is dropped.
void TryRestoreWindow(FadingWindow& window) noexcept;

}  // namespace timing
