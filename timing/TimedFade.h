#pragma once
#include "timing/FadeRecord.h"
#include "timing/SeriesRun.h"

namespace timing {

// One fade of a series: maximises the window, steps it down to transparent reading the stopwatch after each
// assignment, reads the composition state and restores the window.
FadeRecord RunTimedFade(SeriesWindow& window, const SeriesServices& services);

}  // namespace timing
