#include "timing/ScheduledAudioProbe.h"

#include "platform/Error.h"
#include "timing/AudioSchedule.h"

namespace timing {

ScheduledAudioProbe::ScheduledAudioProbe(platform::AudioThread& thread, platform::CounterClock& clock)
    : thread_(thread), clock_(clock) {
    if (!clock_.QueryPerformanceFrequency(counterFrequency_)) counterFrequency_ = 0;
}

ScheduledAudioProbe::~ScheduledAudioProbe() {
    try {
        Stop();
    } catch (...) {
        // The probe's owner is going; there is no one left to tell.
    }
}

void ScheduledAudioProbe::Start(AudioBufferSetting setting) {
    Stop();
    if (counterFrequency_ == 0) {
        throw platform::Error(L"The audio probe needs the high-resolution performance counter.");
    }
    const auto longestWindow = static_cast<std::int64_t>(kAudioProbeLongestWindowSeconds) * setting.SampleRateHertz();
    lateness_.emplace(setting, counterFrequency_, static_cast<std::size_t>(longestWindow / setting.Samples() + 1));
    try {
        conditions_ = thread_.Start(*this);
    } catch (...) {
        lateness_.reset();
        throw;
    }
}

AudioProbeResult ScheduledAudioProbe::Stop() {
    if (!lateness_) return {};
    // The window is forgotten even when the thread raised, so that a later Stop does not give it again.
    struct Forget {
        std::optional<AudioLateness>& lateness;
        ~Forget() { lateness.reset(); }
    } forget{lateness_};
    thread_.Stop();
    return {conditions_, lateness_->Figures()};
}

void ScheduledAudioProbe::Run(platform::AudioWait& wait) { RunAudioSchedule(*lateness_, clock_, wait); }

}  // namespace timing
