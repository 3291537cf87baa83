#pragma once
#include <optional>

#include "platform/AudioThread.h"
#include "platform/CounterClock.h"
#include "timing/AudioLateness.h"
#include "timing/AudioProbe.h"

namespace timing {

// The longest window whose every lateness the probe keeps for the median and the 99th percentile: 30 s is 11 250
// periods at 128 samples and 48 kHz, 180 000 (1.4 MB) at the shortest period. A longer window still counts all
// its periods, misses and the worst; AudioWindowFigures::periodsInPercentiles says how many the percentiles cover.
inline constexpr int kAudioProbeLongestWindowSeconds = 30;

// The probe as an audio thread that runs RunAudioSchedule on the performance counter. The room for the
// latenesses is taken at Start, before the thread runs.
class ScheduledAudioProbe final : public AudioProbe, private platform::AudioThreadWork {
public:
    ScheduledAudioProbe(platform::AudioThread& thread, platform::CounterClock& clock);
    // Stops a thread that still runs, since its work is this object; an error it raised goes unreported.
    ~ScheduledAudioProbe() override;
    ScheduledAudioProbe(const ScheduledAudioProbe&) = delete;
    ScheduledAudioProbe& operator=(const ScheduledAudioProbe&) = delete;

    // Raises platform::Error too when the system has no high-resolution counter.
    void Start(AudioBufferSetting setting) override;
    AudioProbeResult Stop() override;

private:
    void Run(platform::AudioWait& wait) override;

    platform::AudioThread& thread_;
    platform::CounterClock& clock_;
    std::int64_t counterFrequency_ = 0;
    std::optional<AudioLateness> lateness_;
    platform::AudioThreadConditions conditions_;
};

}  // namespace timing
