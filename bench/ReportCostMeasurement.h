#pragma once

#include "bench/Measurement.h"

namespace bench {

// Every figure of the memo's report for a 1000-fade compare series (2000 synthetic fades), computed in this
// process with the program's own code. Goal: under 50 ms (median of the runs).
bool MeasureReportCost(const Options& options);

}  // namespace bench
