#pragma once
#include "composition/CompositionService.h"
#include "timing/SeriesWindow.h"

namespace timing {

enum class SwitchResult { AlreadyThere, Reached, Unreachable, StopRequested };

// Asks composition into `on` unless it is there already, then reads it back between short waits until it is,
// giving up after a few seconds: switching redraws the whole desktop, which a slow machine takes its time over.
SwitchResult SwitchCompositionTo(bool on, composition::CompositionService& composition, SeriesWindow& window);

// Asks composition back into `on` at the end of a series, even where it reads so already, and reads it back as
// above, which a stop asked for does not cut short: true once it reads `on`.
bool PutCompositionBackTo(bool on, composition::CompositionService& composition, SeriesWindow& window);

}  // namespace timing
