#pragma once

#include "bench/Measurement.h"

namespace bench {

// What the audio probe costs a fade: plain series of 20 fades with the probe and with /audio:off, run in
// interleaved pairs. Goal: the ratio of the medians of the runs' median fades at most 1.01.
bool MeasureAudioCost(const Options& options);

// A/A for the audio comparison: comparisons of 20 + 20 fades on the test dwmapi.dll whose switch changes nothing.
// Goal: at most 2 of 20 claim that the audio thread was later in one state. Beside it, the figures of the idle
// line of every comparison: the floor the memo shows under Wine.
bool MeasureAudioFalseVerdicts(const Options& options);

// A/B for the audio comparison: the test dwmapi.dll holds the program's other threads for 8 ms at every 16th
// opacity assignment under "on". Goal: at least 18 of 20 comparisons of 20 + 20 fades say the audio thread was
// later with Aero Glass on.
bool MeasureAudioPower(const Options& options);

}  // namespace bench
