#include "timing/SeriesRun.h"

#include <algorithm>
#include <span>

#include "platform/DwmApi.h"
#include "timing/StoppingRule.h"

namespace timing {
namespace {

// Switching composition redraws the whole desktop, which may take a few seconds on a slow machine.
constexpr int kPollsAfterSwitch = 30;
constexpr int kPollIntervalMilliseconds = 100;
// A system that drops the asked state during this many fades in a row is taken not to keep it.
constexpr int kSpoiltFadesInARow = 3;

// The state of a comparison's fade `index` (from 0). The states lead in turn, pair of blocks by pair (A B, B A,
// A B, ...): whichever runs first after a switch, or early in the process, is not always the same one. Only the
// last pair may hold blocks shorter than kFadesPerBlock.
bool ComparisonState(std::size_t index, int fadesPerState, bool firstState) {
    const auto pairLength = static_cast<std::size_t>(2 * kFadesPerBlock);
    const auto pair = static_cast<int>(index / pairLength);
    const auto block = static_cast<std::size_t>(std::min(kFadesPerBlock, fadesPerState - pair * kFadesPerBlock));
    const bool leader = firstState != (pair % 2 != 0);
    return index % pairLength < block ? leader : !leader;
}

std::wstring StateWord(bool on) { return on ? L"on" : L"off"; }

enum class SwitchResult { Reached, Unreachable, StopRequested };

// A block has ended leaving each state with as many fades as the other: every fifth fade of a plain series, the
// end of each pair of blocks in a comparison.
bool EvenBlockEnd(std::span<const FadeRecord> fades, bool compare) {
    if (!compare) return fades.size() % kFadesPerBlock == 0;
    const auto on = std::ranges::count_if(fades, [](const FadeRecord& fade) { return fade.compositionOn; });
    return 2 * on == std::ssize(fades);
}

class SeriesRunner {
public:
    SeriesRunner(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services)
        : window_(window), plan_(plan), services_(services) {}

    SeriesResult Keep() {
        const int fadeCount = plan_.fadeCount;
        SeriesResult result;
        result.fadesAsked = fadeCount;
        WarmUp(fadeCount);
        for (int done = 0; done < fadeCount; ++done) {
            if (done > 0 && window_.PumpMessagesAndCheckStop()) return Stopped(std::move(result));
            window_.ShowProgress(done, fadeCount);
            result.fades.push_back(Fade());
            if (KnownClosely(result.fades)) return Known(std::move(result));
        }
        return result;
    }

    SeriesResult Compare() {
        const bool firstState = services_.composition.DesktopCompositionOn();
        stateAtStart_ = firstState;
        SeriesResult result;
        result.fadesAsked = 2 * plan_.fadeCount;
        WarmUp(result.fadesAsked);
        int spoiltInARow = 0;
        for (int attempt = 0; result.fades.size() < static_cast<std::size_t>(result.fadesAsked); ++attempt) {
            if (attempt > 0 && window_.PumpMessagesAndCheckStop()) return Stopped(std::move(result));
            const bool asked = ComparisonState(result.fades.size(), plan_.fadeCount, firstState);
            switch (SwitchTo(asked)) {
                case SwitchResult::StopRequested:
                    return Stopped(std::move(result));
                case SwitchResult::Unreachable:
                    return Unreachable(std::move(result), L"Composition could not be switched " + StateWord(asked) +
                                                              L", so the comparison stopped.");
                case SwitchResult::Reached:
                    break;
            }
            window_.ShowProgress(static_cast<int>(result.fades.size()), result.fadesAsked);
            FadeRecord fade = Fade();
            if (fade.compositionOn == asked) {
                result.fades.push_back(fade);
                spoiltInARow = 0;
                if (KnownClosely(result.fades)) return Known(std::move(result));
            } else if (++spoiltInARow == kSpoiltFadesInARow) {
                return Unreachable(std::move(result), L"Composition could not be kept " + StateWord(asked) +
                                                          L", so the comparison stopped.");
            }
        }
        return result;
    }

    void PutCompositionBack() {
        if (!switched_) return;
        services_.composition.DwmEnableComposition(ActionFor(stateAtStart_));
        switched_ = false;
    }

    // The error already on its way matters more than one met while cleaning up.
    void TryCleanUp() noexcept {
        TryRestoreWindow(window_);
        try {
            PutCompositionBack();
        } catch (...) {
        }
        try {
            window_.EndProgress();
        } catch (...) {
        }
    }

private:
    static std::uint32_t ActionFor(bool on) {
        return on ? platform::kEnableComposition : platform::kDisableComposition;
    }

    // Asked only where a block ends evenly, so that both states weigh alike in the interval it looks at.
    bool KnownClosely(std::span<const FadeRecord> fades) const {
        return plan_.withinPercent && EvenBlockEnd(fades, plan_.compare) &&
               ResultKnownWithin(fades, plan_.compare, *plan_.withinPercent);
    }

    static SeriesResult Known(SeriesResult result) {
        result.outcome = SeriesOutcome::ResultKnown;
        return result;
    }

    static SeriesResult Stopped(SeriesResult result) {
        result.outcome = SeriesOutcome::StoppedByUser;
        return result;
    }

    static SeriesResult Unreachable(SeriesResult result, std::wstring message) {
        result.outcome = SeriesOutcome::CompositionUnreachable;
        result.message = std::move(message);
        return result;
    }

    SwitchResult SwitchTo(bool on) {
        auto& composition = services_.composition;
        if (composition.DesktopCompositionOn() == on) return SwitchResult::Reached;
        switched_ = true;
        composition.DwmEnableComposition(ActionFor(on));
        for (int poll = 0;; ++poll) {
            if (composition.DesktopCompositionOn() == on) return SwitchResult::Reached;
            if (poll == kPollsAfterSwitch) return SwitchResult::Unreachable;
            if (window_.WaitAndCheckStop(kPollIntervalMilliseconds)) return SwitchResult::StopRequested;
        }
    }

    // A series' first fade, and most of all a process's first, runs slower than the rest. One fade therefore runs
    // uncounted first, in the state found; with no stop check after it, the user still gets at least one fade.
    void WarmUp(int fadesAsked) {
        window_.ShowProgress(0, fadesAsked);
        Fade();
    }

    FadeRecord Fade() {
        platform::StopwatchTimebase& timebase = services_.stopwatchTimebase;
        FadeRecord fade;
        fade.series = services_.seriesNumber;
        auto& readings = fade.elapsedTicksAfterStep;
        window_.SetMaximized(true);
        fade.startedUtcMilliseconds = services_.utcTime.NowMilliseconds();
        const std::int64_t start = timebase.Timestamp();
        for (int step = 0; step < kFadeSteps; ++step) {
            window_.SetAlphaBlendValue(static_cast<std::uint8_t>(platform::kOpaqueAlpha - step));
            readings[step] = timebase.Timestamp();
        }
        fade.compositionOn = services_.composition.DesktopCompositionOn();
        RestoreWindow(window_);
        // Turned into ticks only now, so that nothing but the reading comes between two assignments.
        for (std::int64_t& reading : readings) reading = timebase.ToTicks(reading - start);
        return fade;
    }

    SeriesWindow& window_;
    const SeriesPlan& plan_;
    const SeriesServices& services_;
    bool stateAtStart_ = false;
    bool switched_ = false;
};

}  // namespace

SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services) {
    SeriesRunner runner(window, plan, services);
    try {
        SeriesResult result = plan.compare ? runner.Compare() : runner.Keep();
        runner.PutCompositionBack();
        window.EndProgress();
        return result;
    } catch (...) {
        runner.TryCleanUp();
        throw;
    }
}

}  // namespace timing
