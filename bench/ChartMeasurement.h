#pragma once

#include "bench/Measurement.h"

namespace bench {

// Opening the chart of a 1000-fade compare series (2000 fades, on the test stand-in dwmapi.dll that really
// switches): the time from the "Show Chart..." command to the chart window shown and painted, opened and closed
// again several times in one process. Goal: the median under 100 ms.
bool MeasureChartOpening(const Options& options);

}  // namespace bench
