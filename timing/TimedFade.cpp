#include "timing/TimedFade.h"

#include "timing/FadeSteps.h"

namespace timing {

FadeRecord RunTimedFade(SeriesWindow& window, const SeriesServices& services) {
    platform::StopwatchTimebase& timebase = services.stopwatchTimebase;
    FadeRecord fade;
    fade.series = services.seriesNumber;
    auto& readings = fade.elapsedTicksAfterStep;
    window.SetMaximized(true);
    fade.startedUtcMilliseconds = services.utcTime.NowMilliseconds();
    const std::int64_t start = timebase.Timestamp();
    StepOpacityDown(window, [&](int step) { readings[step] = timebase.Timestamp(); });
    fade.compositionOn = services.composition.DesktopCompositionOn();
    RestoreWindow(window);
    // Turned into ticks only now, so that nothing but the reading comes between two assignments.
    for (std::int64_t& reading : readings) reading = timebase.ToTicks(reading - start);
    return fade;
}

}  // namespace timing
