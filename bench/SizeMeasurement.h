#pragma once

#include "bench/Measurement.h"

namespace bench {

// The size of the stripped x86_64 Vitrolux.exe (goal: at most 256 KB), and of the i686 one when
// options.i686Exe names it.
bool MeasureSize(const Options& options);

}  // namespace bench
