/*
 * Runs a plain series or a comparison and turns the way it ends into a SeriesResult. The result
 * and the composition state at the start are held outside the try block and filled by the run, so
 * that after an error the fades already done and the state to go back to are still at hand. The
 * error path then cleans up step by step and reports the failure instead of passing it on.
 */
#include "timing/SeriesRun.h"

#include <exception>

#include "platform/Error.h"
#include "timing/ComparisonRun.h"
#include "timing/CompositionSwitch.h"
#include "timing/PlainSeries.h"

namespace timing {
namespace {

std::wstring StateWord(bool on) { return on ? L"on" : L"off"; }

void PutCompositionBack(const CompositionAtStart& atStart, SeriesWindow& window, const SeriesServices& services,
                        SeriesResult& result) {
    if (!atStart.switched) return;
    if (PutCompositionBackTo(atStart.on, services.composition, window)) return;
    result.compositionNotPutBack = L"Composition could not be put back " + StateWord(atStart.on) +
                                   L" after the series: it is " + StateWord(!atStart.on) + L" now.";
}

// The error already on its way matters more than one met while cleaning up, but not putting composition back
// is said all the same.
void TryCleanUp(const CompositionAtStart& atStart, SeriesWindow& window, const SeriesServices& services,
                SeriesResult& result) noexcept {
    TryRestoreWindow(window);
    // Each step has its own try, so that one that throws neither skips the next nor leaves this
    // noexcept function, which would end the program.
    try {
        PutCompositionBack(atStart, window, services, result);
    } catch (...) {
        if (atStart.switched) {
            // Worded as a doubt, because after an error the state is not known; the plain
            // statement in PutCompositionBack is for an attempt that came back without success.
            result.compositionNotPutBack =
                L"Composition may not be back " + StateWord(atStart.on) + L" after the series: " +
                platform::ErrorText(std::current_exception());
        }
    }
    try {
        window.EndProgress();
    } catch (...) {
    }
}

}  // namespace

SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services) {
    SeriesResult result;
    CompositionAtStart atStart;
    try {
        if (plan.compare) {
            RunComparison(window, plan, services, atStart, result);
        } else {
            RunPlainSeries(window, plan, services, result);
        }
        // A stop that Windows asked for, ending the session, is told apart from the user's.
        if (result.outcome == SeriesOutcome::StoppedByUser && window.SessionEnding()) {
            result.outcome = SeriesOutcome::SessionEnding;
        }
        // Still inside the try: an error here makes even a completed series Failed, its fades
        // kept, and TryCleanUp then asks for composition once more.
        PutCompositionBack(atStart, window, services, result);
        window.EndProgress();
    } catch (...) {
        result.outcome = SeriesOutcome::Failed;
        result.message = platform::ErrorText(std::current_exception());
        TryCleanUp(atStart, window, services, result);
    }
    return result;
}

}  // namespace timing
