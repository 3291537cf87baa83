/*
 * Requests a desktop composition state, then polls the service until its reading agrees, because
 * the request itself reports nothing back here. Both functions share the request and the polling
 * limits; only the switch into a state can be cut short.
 */
#include "timing/CompositionSwitch.h"

#include "platform/DwmApi.h"

namespace timing {
namespace {

constexpr int kPollsAfterSwitch = 30;
constexpr int kPollIntervalMilliseconds = 100;

void Ask(bool on, composition::CompositionService& composition) {
    composition.DwmEnableComposition(on ? platform::kEnableComposition : platform::kDisableComposition);
}

}  // namespace

SwitchResult SwitchCompositionTo(bool on, composition::CompositionService& composition, SeriesWindow& window) {
    if (composition.DesktopCompositionOn() == on) return SwitchResult::AlreadyThere;
    Ask(on, composition);
    // Up to 31 readings with 30 waits of 100 ms between them, about 3 seconds; the limit is tested
    // before waiting, so no wait goes unread.
    for (int poll = 0;; ++poll) {
        if (composition.DesktopCompositionOn() == on) return SwitchResult::Reached;
        if (poll == kPollsAfterSwitch) return SwitchResult::Unreachable;
        if (window.WaitAndCheckStop(kPollIntervalMilliseconds)) return SwitchResult::StopRequested;
    }
}

bool PutCompositionBackTo(bool on, composition::CompositionService& composition, SeriesWindow& window) {
    // Asked even where it reads right: a switch asked for may not have taken effect yet.
    Ask(on, composition);
    for (int poll = 0; poll < kPollsAfterSwitch; ++poll) {
        if (composition.DesktopCompositionOn() == on) return true;
        window.Wait(kPollIntervalMilliseconds);
    }
    // One last reading, for a change during the thirtieth wait.
    return composition.DesktopCompositionOn() == on;
}

}  // namespace timing
