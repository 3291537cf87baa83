#pragma once
#include "timing/SeriesRun.h"

namespace timing {

// Whether a comparison switched composition, and from what: what is put back at its end, on every path.
struct CompositionAtStart {
    bool on = false;
    bool switched = false;  // set before the first switch is asked, so that an error inside it is put back too
};

// A comparison of composition off against on. It first switches to the other state and back, timing both
// switches, with the uncounted warm-up fade between them and one more uncounted fade after the second, which tells
// what a fade costs once the process has warmed up, and for as long as that fade the audio probe runs with nothing
// fading; from the two the block length is chosen for the count asked
// (timing/BlockLength.h) unless the plan fixes it, and whether each switch is followed by a settling fade. The
// fades then run in units of blocks as timing/ComparisonSchedule.h orders them from the plan's seed. A fade counts
// only when composition was in the asked state just before and just after it; the others are counted as spoilt,
// and too many of them, in a row or in all, end the comparison. With withinPercent it stops early, where a unit
// ends, once the stopping rule finds its result known within that many per cent. Fills `result` as it goes.
void RunComparison(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services,
                   CompositionAtStart& atStart, SeriesResult& result);

}  // namespace timing
