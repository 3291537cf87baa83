#pragma once

#include "bench/Measurement.h"

namespace bench {

// The audio probe's added work on the fade alone: in one process, fades of a maximised layered window with the
// probe running around them and without it, in pairs whose order alternates. Fades next to each other share the
// machine's wander, which between the series of audio-cost moves a median fade by more than the 1 % goal.
bool MeasureAudioCostAlone(const Options& options);

}  // namespace bench
