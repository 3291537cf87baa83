#pragma once

#include "bench/Measurement.h"

namespace bench {

// On the test dwmapi.dll whose switch takes 1 s and slows the fade after every switch by 30 %, in both states, as a
// desktop redrawing after a switch might: the program runs blocks of several fades and keeps the disturbed fades
// out of its contrasts.
// A/A, nothing else differing between the states: 20 comparisons of 20 + 20 fades. Goal: at most 2 of 20 claim a
// difference, and every one gives an interval; beside it the median width, and each run's time against its
// fades' own time, which says what the switches cost.
bool MeasureSlowSwitch(const Options& options);

// The same stand-in with every fade under "on" 10 % slower: how many of 20 comparisons say "off was faster",
// printed beside the goal of `power` on the free switch (at least 18 of 20), not judged by it: a switch that
// costs five fades leaves fewer units for the same fades.
bool MeasureSlowSwitchPower(const Options& options);

}  // namespace bench
