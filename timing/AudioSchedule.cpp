/*
 * Runs one window of lateness accounting on the calling thread, sleeping until each deadline.
 */
#include "timing/AudioSchedule.h"

#include <algorithm>

namespace timing {

void RunAudioSchedule(AudioLateness& lateness, platform::CounterClock& clock, platform::AudioWait& wait) {
    lateness.Begin(clock.QueryPerformanceCounter());
    for (;;) {
        const std::int64_t ahead = lateness.NextDeadline() - clock.QueryPerformanceCounter();
        // An overdue deadline would make the wait negative, so it becomes 0.
        const bool running = wait.Wait(std::max<std::int64_t>(ahead, 0));
        lateness.Wake(clock.QueryPerformanceCounter());
        if (!running) return;
    }
}

}  // namespace timing
