#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "timing/AudioBufferSetting.h"

namespace timing {

// What an audio thread's schedule went through over one window, such as one fade. Latenesses are in whole
// microseconds, rounded down; each is how long after its deadline a period was handed over.
struct AudioWindowFigures {
    AudioBufferSetting setting;
    // Deadlines that passed between the start and the last wake: every one counts, however few wakes served them.
    std::int64_t periods = 0;
    // Periods handed over after the next deadline had come too: their buffer would have run dry.
    std::int64_t missedPeriods = 0;
    std::int64_t medianLatenessMicroseconds = 0;
    std::int64_t percentile99LatenessMicroseconds = 0;
    std::int64_t worstLatenessMicroseconds = 0;
    // The periods the median and the 99th percentile were taken over: all of them, unless the window outlasted
    // the room kept for their latenesses, when it is the first ones. The counts and the worst cover every period.
    std::int64_t periodsInPercentiles = 0;

    friend bool operator==(const AudioWindowFigures&, const AudioWindowFigures&) = default;
};

// The accounting of an audio thread that wakes on a schedule of deadlines, one every buffer period, and reads a
// counter at each wake. A wake serves every deadline at or before it, so a stall over many periods counts each
// period it passed, each with its own lateness, instead of hiding as one late wake. Period j is missed when it is
// served after deadline j + 1; a wake exactly at that deadline still serves it in time.
class AudioLateness {
public:
    // Keeps room for the latenesses of `recordedPeriods` periods, taken and touched here so that the wakes
    // allocate nothing and fault in no page.
    AudioLateness(AudioBufferSetting setting, std::int64_t counterFrequency, std::size_t recordedPeriods);

    // Starts a window: the first deadline comes one period after `start`. What an earlier window counted is dropped.
    void Begin(std::int64_t start);
    std::int64_t NextDeadline() const;
    // The thread woke with the counter at `counter`. A wake before the next deadline serves nothing.
    void Wake(std::int64_t counter);

    AudioWindowFigures Figures() const;

private:
    std::int64_t Deadline(std::int64_t period) const;
    std::int64_t Microseconds(std::int64_t ticks) const;

    AudioBufferSetting setting_;
    std::int64_t counterFrequency_;
    std::int64_t start_ = 0;
    std::int64_t periods_ = 0;
    std::int64_t missedPeriods_ = 0;
    std::int64_t worstTicks_ = 0;
    std::vector<std::int64_t> latenessTicks_;
};

}  // namespace timing
