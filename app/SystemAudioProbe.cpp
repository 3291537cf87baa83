/*
 * Joins the audio thread and the scheduled probe that measures on it into one object behind the
 * AudioProbe interface, so a caller owns both through a single pointer.
 */
#include "app/SystemAudioProbe.h"

#include "platform/CounterClock.h"
#include "platform/LibraryLoader.h"
#include "platform/win32/AudioProbeThread.h"
#include "timing/ScheduledAudioProbe.h"

namespace {

// The thread outlives the probe that runs on it.
class SystemAudioProbe final : public timing::AudioProbe {
public:
    SystemAudioProbe()
        : thread_(platform::SystemLibraryLoader(), platform::SystemCounterClock()),
          probe_(thread_, platform::SystemCounterClock()) {}

    void Start(timing::AudioBufferSetting setting) override { probe_.Start(setting); }
    timing::AudioProbeResult Stop() override { return probe_.Stop(); }

private:
    // Must stay declared before probe_, which is constructed with it: members are built in this
    // order and destroyed in reverse.
    platform::AudioProbeThread thread_;
    timing::ScheduledAudioProbe probe_;
};

}  // namespace

std::unique_ptr<timing::AudioProbe> MakeSystemAudioProbe() { return std::make_unique<SystemAudioProbe>(); }
