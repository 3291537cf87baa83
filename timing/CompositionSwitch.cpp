/*
 * Asks for a switch only when the state differs, and judges success by the state read back, not by
 * what the call returns.
 */
#include "timing/CompositionSwitch.h"

#include "platform/DwmApi.h"

namespace timing {
namespace {

constexpr int kPollsAfterSwitch = 30;
constexpr int kPollIntervalMilliseconds = 100;

}  // namespace

SwitchResult SwitchCompositionTo(bool on, composition::CompositionService& composition, SeriesWindow& window) {
    if (composition.DesktopCompositionOn() == on) return SwitchResult::AlreadyThere;
    composition.DwmEnableComposition(on ? platform::kEnableComposition : platform::kDisableComposition);
    for (int poll = 0;; ++poll) {
        if (composition.DesktopCompositionOn() == on) return SwitchResult::Reached;
        // Checked after the reading, so the last wait still gets its answer: 31 readings around 30
        // waits of 100 ms, about 3 seconds.
        if (poll == kPollsAfterSwitch) return SwitchResult::Unreachable;
        if (window.WaitAndCheckStop(kPollIntervalMilliseconds)) return SwitchResult::StopRequested;
    }
}

}  // namespace timing
