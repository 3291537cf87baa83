#pragma once

#include "bench/Measurement.h"

namespace bench {

// "Run Test" confirmed options.soakRuns times in one process: each run appends exactly one well-formed result
// block and leaves the window normal and opaque; the memory, sampled every 50 runs, stays flat apart from the
// memo's own text.
bool MeasureRunTestSoak(const Options& options);

// The composition switch clicked options.clicks times in one process (Windows version win10, where the switch
// is enabled), each click adding its one line; the same memory sampling.
bool MeasureSwitchSoak(const Options& options);

}  // namespace bench
