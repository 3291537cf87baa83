#pragma once
#include <array>
#include <cstdint>

#include "platform/AudioThread.h"
#include "timing/AudioBufferSetting.h"

namespace timing {

inline constexpr int kFadeSteps = 256;
// A plain series asked to stop once its result is known looks every this many fades.
inline constexpr int kFadesBetweenStopChecks = 5;

// What an audio thread of the program's own went through while one fade ran, from before the window was maximised
// to after it was restored (see timing/AudioProbe.h). Latenesses in whole microseconds.
struct AudioFade {
    bool probed = false;  // no probe ran: turned off, or the fade ran outside a series
    AudioBufferSetting setting;  // the series' buffer, whether or not the probe ran
    platform::AudioThreadConditions conditions;
    std::int64_t periods = 0;
    std::int64_t missedPeriods = 0;
    std::int64_t worstLatenessMicroseconds = 0;
    std::int64_t percentile99LatenessMicroseconds = 0;
};

// One fade of a series: when it began, the composition state it ran under and the stopwatch reading after each
// of its 256 opacity assignments, in 100-ns ticks from the stopwatch's start. The first assigns 255 to a window
// that is already opaque, for which the form makes no system call, so step 0 takes next to nothing; it is kept
// as the fade is defined.
struct FadeRecord {
    int series = 0;  // numbered from 1 since start-up
    std::int64_t startedUtcMilliseconds = 0;  // since 1970-01-01 00:00 UTC
    bool compositionOn = false;
    // A comparison runs in units of blocks, A B B A or B A A B, each unit's order drawn from the series' seed;
    // outside a comparison both stay 0.
    int unit = 0;  // numbered from 1 within the series
    std::uint32_t seed = 0;
    bool firstAfterSwitch = false;  // composition was switched just before this fade
    // Run only to let the desktop settle after a switch, and not counted: where a switch takes the system a while,
    // the fade after it may run slower or faster than the rest, in one state more than the other, so every such
    // fade is left out, in both states alike, whatever it measured.
    bool settling = false;
    int blockLength = 0;  // of the comparison's blocks, in counted fades; 0 outside a comparison
    std::array<std::int64_t, kFadeSteps> elapsedTicksAfterStep{};
    AudioFade audio;
};

// Whole microseconds are taken from each reading before the difference, so the 256 step times add up exactly
// to the fade's time.
inline std::int64_t FadeMicroseconds(const FadeRecord& fade) { return fade.elapsedTicksAfterStep.back() / 10; }

// The fade's time to the nearest millisecond.
inline int FadeMilliseconds(const FadeRecord& fade) { return static_cast<int>((FadeMicroseconds(fade) + 500) / 1000); }

// Step `step` runs from the reading after assignment step-1 (or the start, for step 0) to the one after `step`.
inline std::int64_t StepMicroseconds(const FadeRecord& fade, int step) {
    const std::int64_t before = step == 0 ? 0 : fade.elapsedTicksAfterStep[step - 1] / 10;
    return fade.elapsedTicksAfterStep[step] / 10 - before;
}

}  // namespace timing
