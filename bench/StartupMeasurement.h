#pragma once

#include "bench/Measurement.h"

namespace bench {

// Vitrolux against RawWindow, one fresh process of each per run, interleaved, the wineserver already running:
// the time from CreateProcess to the main window shown and painted (goal: median ratio at most 1.10) and the
// resident size right after (goal: median ratio at most 1.2). RawForm, the same window made with bare Win32
// calls, runs beside them, and the ratios against it are reported too. With an earlier build of the program, that
// runs beside them as well, and both figures must stay within noise of its.
bool MeasureStartup(const Options& options);

}  // namespace bench
