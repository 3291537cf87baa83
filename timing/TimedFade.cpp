/*
 * Measures one fade of a window, or a stretch of plain waiting, while an optional audio probe
 * runs. RunTimedFade collects raw clock readings through the callback it hands to StepOpacityDown
 * and converts them once the window is restored. A ProbeDuring object ties the probe to the scope,
 * so an error in between still stops it.
 */
#include "timing/TimedFade.h"

#include <utility>

#include "timing/FadeSteps.h"

namespace timing {
namespace {

AudioFade AudioFadeOf(const AudioProbeResult& result) {
    const AudioWindowFigures& figures = result.figures;
    return {true,
            figures.setting,
            result.conditions,
            figures.periods,
            figures.missedPeriods,
            figures.worstLatenessMicroseconds,
            figures.percentile99LatenessMicroseconds};
}

// A probe stopped on every path, so that its thread never outlives the fade that an error cut short.
class ProbeDuring {
public:
    ProbeDuring(AudioProbe* probe, AudioBufferSetting buffer) : probe_(probe) {
        if (probe_) probe_->Start(buffer);
    }
    ~ProbeDuring() {
        if (!probe_) return;
        try {
            probe_->Stop();
        } catch (...) {
        }
    }
    ProbeDuring(const ProbeDuring&) = delete;
    ProbeDuring& operator=(const ProbeDuring&) = delete;

    AudioFade Stop() {
        // Cleared before the probe is stopped, so that if its Stop throws, the destructor does not
        // stop it a second time.
        AudioProbe* probe = std::exchange(probe_, nullptr);
        return probe ? AudioFadeOf(probe->Stop()) : AudioFade{};
    }

private:
    AudioProbe* probe_;
};

}  // namespace

FadeRecord RunTimedFade(SeriesWindow& window, const SeriesServices& services, AudioBufferSetting buffer) {
    platform::StopwatchTimebase& timebase = services.stopwatchTimebase;
    FadeRecord fade;
    fade.series = services.seriesNumber;
    auto& readings = fade.elapsedTicksAfterStep;
    ProbeDuring probe(services.audioProbe, buffer);
    window.SetMaximized(true);
    fade.startedUtcMilliseconds = services.utcTime.NowMilliseconds();
    // Taken after the maximise and the UTC reading, so that neither counts towards the first step.
    const std::int64_t start = timebase.Timestamp();
    StepOpacityDown(window, [&](int step) { readings[step] = timebase.Timestamp(); });
    // Asked after the last step's reading, so the query lengthens no step.
    fade.compositionOn = services.composition.DesktopCompositionOn();
    RestoreWindow(window);
    fade.audio = probe.Stop();
    // Replaces the setting copied from the probe's figures with the one asked for, so a fade run
    // without a probe carries it too.
    fade.audio.setting = buffer;
    // Turned into ticks only now, so that nothing but the reading comes between two assignments.
    for (std::int64_t& reading : readings) reading = timebase.ToTicks(reading - start);
    return fade;
}

AudioFade RunIdleAudio(SeriesWindow& window, const SeriesServices& services, AudioBufferSetting buffer,
                       int milliseconds) {
    // Without a probe there is nothing to measure, so the wait is skipped as well.
    if (!services.audioProbe) return {};
    ProbeDuring probe(services.audioProbe, buffer);
    window.Wait(milliseconds);
    return probe.Stop();
}

}  // namespace timing
