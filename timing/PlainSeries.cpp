#include "timing/PlainSeries.h"

#include "timing/TimedFade.h"

namespace timing {

void RunPlainSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services,
                    SeriesResult& result) {
    const int fadeCount = plan.fadeCount;
    result.fadesAsked = fadeCount;
    window.ShowProgress(0, fadeCount);
    // A series' first fade, and most of all a process's first, runs slower than the rest; with no stop check after
    // it, the user still gets at least one counted fade.
    const FadeRecord warmUp = RunTimedFade(window, services, plan.buffer);
    result.idleAudio = RunIdleAudio(window, services, plan.buffer, FadeMilliseconds(warmUp));
    for (int done = 0; done < fadeCount; ++done) {
        if (done > 0 && window.PumpMessagesAndCheckStop()) {
            result.outcome = SeriesOutcome::StoppedByUser;
            return;
        }
        window.ShowProgress(done, fadeCount);
        result.fades.push_back(RunTimedFade(window, services, plan.buffer));
        if (!plan.withinPercent) continue;
        const StopCheck check = CheckStop(result.fades, false, *plan.withinPercent, 0);
        if (check.mayStop) result.lastStopDecision = check;
        if (check.known) {
            result.outcome = SeriesOutcome::ResultKnown;
            return;
        }
    }
}

}  // namespace timing
