#pragma once
#include "composition/CompositionService.h"
#include "timing/SeriesWindow.h"

namespace timing {

enum class SwitchResult { AlreadyThere, Reached, Unreachable, StopRequested };

// Asks composition into `on` unless it is there already, then reads it back between short waits until it is,
// giving up after a few seconds: switching redraws the whole desktop, which a slow machine takes its time over.
SwitchResult SwitchCompositionTo(bool on, composition::CompositionService& composition, SeriesWindow& window);

}  // namespace timing
