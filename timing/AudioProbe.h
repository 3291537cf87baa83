#pragma once
#include "platform/AudioThread.h"
#include "timing/AudioBufferSetting.h"
#include "timing/AudioLateness.h"

namespace timing {

struct AudioProbeResult {
    platform::AudioThreadConditions conditions;
    AudioWindowFigures figures;
};

// A thread of the program's own that lives as an audio stream's thread would over one window, such as a fade,
// and says how late it was woken: it starts before the window is maximised and stops after it is restored.
class AudioProbe {
public:
    virtual ~AudioProbe() = default;
    // Returns once the thread runs at the priority it got and its schedule has begun. Raises
    // platform::Error when the thread or its timer cannot be had. A probe that runs is stopped first and its
    // window dropped.
    virtual void Start(AudioBufferSetting setting) = 0;
    // Ends the thread and gives back what it went through since Start. Without a Start before it, every
    // count is 0.
    virtual AudioProbeResult Stop() = 0;
};

}  // namespace timing
