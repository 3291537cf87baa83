#pragma once
#include "platform/AudioThread.h"
#include "platform/CounterClock.h"
#include "timing/AudioLateness.h"

namespace timing {

// The audio thread's loop: starts a window in `lateness` at the counter's reading, then waits for each deadline
// and counts the wake at the counter read after it, until the wait says stop. The wake the stop brings counts
// too, so that deadlines passed before the stop are served even when the timer had not come for them yet. A
// thread that has fallen behind still looks for the stop between wakes.
void RunAudioSchedule(AudioLateness& lateness, platform::CounterClock& clock, platform::AudioWait& wait);

}  // namespace timing
