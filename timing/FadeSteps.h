#pragma once
#include <cstdint>

#include "platform/Opacity.h"
#include "timing/FadeRecord.h"
#include "timing/FadingWindow.h"

namespace timing {

// The fade itself: kFadeSteps opacity assignments from platform::kOpaqueAlpha down to 0. `afterStep(step)` runs
// right after each, so that whatever it reads lies between two assignments and nothing else does; inlined, so a
// caller that reads nothing adds nothing between them.
template <class AfterStep>
void StepOpacityDown(FadingWindow& window, AfterStep&& afterStep) {
    for (int step = 0; step < kFadeSteps; ++step) {
        window.SetAlphaBlendValue(static_cast<std::uint8_t>(platform::kOpaqueAlpha - step));
        afterStep(step);
    }
}

}  // namespace timing
