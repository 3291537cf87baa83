#pragma once

#include "bench/Measurement.h"

namespace bench {

// The fade as the program times it against RawFade, one fresh process of each per run, interleaved.
// Goal: the median ratio program/raw is at most 1.05. With an earlier build of the program, that runs beside them
// too, and the fade must stay within noise of its.
bool MeasureFade(const Options& options);

}  // namespace bench
