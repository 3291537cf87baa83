#pragma once
#include "timing/SeriesRun.h"

namespace timing {

// A series of one composition state, left as it is: a warm-up fade, the audio probe as long with nothing fading,
// then the plan's fades, each recording the
// state found right after it, until the count, a stop asked between fades, or, with withinPercent, the stopping
// rule. Fills `result` as it goes, so that what an error interrupts is kept.
void RunPlainSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services,
                    SeriesResult& result);

}  // namespace timing
