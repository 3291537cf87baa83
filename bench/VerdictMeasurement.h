#pragma once

#include "bench/Measurement.h"

namespace bench {

// A/A: comparisons of 20 + 20 fades on the test dwmapi.dll whose switch changes nothing but the state it reports,
// so the true off/on ratio is 1. Goal: at most 2 of 20 claim a difference (the 95 % level expects 1); the same
// again with one core kept busy by another process.
bool MeasureFalseVerdicts(const Options& options);
bool MeasureFalseVerdictsBesideABusyCore(const Options& options);

// A/B: the test dwmapi.dll's wait on every opacity assignment under "on" is first set, on long single-state
// series, so that "on" fades take about 10 % longer; then comparisons of 20 + 20 fades. Goal: at least 18 of 20
// say "off was faster".
bool MeasurePower(const Options& options);

// A/A: the width of the ratio's interval for 20 + 20 fades (goal: at most 14 percentage points, median of 10), and
// the fades per state that /within:2 needed (goal: at most 250, median of 5), beside the spread of single fades.
bool MeasureWidth(const Options& options);

}  // namespace bench
