#pragma once

#include "bench/Measurement.h"

namespace bench {

// The audio probe's own floor: how late its thread wakes with nothing else of the program running, in windows as
// long as a fade, at the default buffer and the shortest one. No goal: the figures are what a fade's lateness is
// to be read against.
bool MeasureAudioFloor(const Options& options);

}  // namespace bench
