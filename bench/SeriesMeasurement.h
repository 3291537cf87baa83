#pragma once

#include "bench/Measurement.h"

namespace bench {

// What the stopwatch readings after every opacity step add to a fade: 256 readings timed on their own, against
// the median fade of a series. Goal: (fade + readings) / fade at most 1.01. Beside it, reported: the median fade
// of a series against the median of as many single "Run Test" fades, in interleaved processes.
bool MeasureSeriesReadings(const Options& options);

// How well two series of 20 in one process agree: the difference of their medians as a fraction of the median,
// over several pairs. Goal: the median of those fractions at most 0.03; the spread of single fades is reported
// beside it.
bool MeasureSeriesPrecision(const Options& options);

}  // namespace bench
