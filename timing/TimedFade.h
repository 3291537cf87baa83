#pragma once
#include "timing/FadeRecord.h"
#include "timing/SeriesRun.h"

namespace timing {

// One fade of a series: maximises the window, steps it down to transparent reading the stopwatch after each
// assignment, reads the composition state and restores the window; the audio probe, where there is one, runs from
// before the maximise to after the restore.
FadeRecord RunTimedFade(SeriesWindow& window, const SeriesServices& services, AudioBufferSetting buffer);

// The audio probe, where there is one, for about as long as a fade, with nothing fading: what the machine does to
// the audio thread on its own.
AudioFade RunIdleAudio(SeriesWindow& window, const SeriesServices& services, AudioBufferSetting buffer,
                       int milliseconds);

}  // namespace timing
