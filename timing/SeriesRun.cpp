#include "timing/SeriesRun.h"

#include <algorithm>
#include <exception>
#include <random>

#include "platform/DwmApi.h"
#include "platform/Error.h"
#include "platform/Widen.h"
#include "timing/BlockLength.h"
#include "timing/ComparisonSchedule.h"
#include "timing/CompositionSwitch.h"
#include "timing/FadeSteps.h"
#include "timing/StoppingRule.h"

namespace timing {
namespace {

// A system that drops the asked state during this many fades in a row is taken not to keep it.
constexpr int kSpoiltFadesInARow = 3;
constexpr double kTicksPerSecond = 10'000'000;

std::wstring StateWord(bool on) { return on ? L"on" : L"off"; }

// The program's own errors name the call that failed; what the others say is all there is of them.
std::wstring ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::Error& known) {
        return known.Message();
    } catch (const std::exception& other) {
        return platform::Widen(other.what());
    } catch (...) {
        return L"an error of unknown kind";
    }
}

class SeriesRunner {
public:
    SeriesRunner(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services)
        : window_(window), plan_(plan), services_(services) {}

    SeriesResult& Result() { return result_; }

    void Keep() {
        const int fadeCount = plan_.fadeCount;
        result_.fadesAsked = fadeCount;
        window_.ShowProgress(0, fadeCount);
        WarmUp();
        for (int done = 0; done < fadeCount; ++done) {
            if (done > 0 && window_.PumpMessagesAndCheckStop()) return End(SeriesOutcome::StoppedByUser);
            window_.ShowProgress(done, fadeCount);
            result_.fades.push_back(Fade());
            if (KnownClosely()) return End(SeriesOutcome::ResultKnown);
        }
    }

    void Compare() {
        auto& timebase = services_.stopwatchTimebase;
        stateAtStart_ = services_.composition.DesktopCompositionOn();
        result_.fadesAsked = 2 * plan_.fadeCount;
        window_.ShowProgress(0, result_.fadesAsked);
        const std::int64_t beforeSwitch = timebase.Timestamp();
        if (!Reach(!stateAtStart_)) return;
        const std::int64_t afterSwitch = timebase.Timestamp();
        WarmUp();
        const std::int64_t afterWarmUp = timebase.Timestamp();
        result_.blockLength =
            ChooseBlockLength({Seconds(afterSwitch - beforeSwitch), Seconds(afterWarmUp - afterSwitch)});
        const std::uint32_t seed = plan_.seed ? *plan_.seed : std::random_device{}();
        const ComparisonSchedule schedule(seed, plan_.fadeCount, result_.blockLength);
        int spoiltInARow = 0;
        for (int attempt = 0; std::ssize(result_.fades) < result_.fadesAsked; ++attempt) {
            if (attempt > 0 && window_.PumpMessagesAndCheckStop()) return End(SeriesOutcome::StoppedByUser);
            const ComparisonSchedule::Slot slot = schedule.At(static_cast<int>(result_.fades.size()));
            const bool asked = slot.stateA == stateAtStart_;
            const std::optional<bool> switched = Reach(asked);
            if (!switched) return;
            window_.ShowProgress(static_cast<int>(result_.fades.size()), result_.fadesAsked);
            FadeRecord fade = Fade();
            if (fade.compositionOn == asked) {
                fade.unit = slot.unit;
                fade.seed = seed;
                fade.firstAfterSwitch = *switched;
                result_.fades.push_back(fade);
                spoiltInARow = 0;
                if (KnownClosely()) return End(SeriesOutcome::ResultKnown);
            } else if (++spoiltInARow == kSpoiltFadesInARow) {
                return Stop(SeriesOutcome::CompositionUnreachable,
                            L"Composition could not be kept " + StateWord(asked) + L", so the comparison stopped.");
            }
        }
    }

    void PutCompositionBack() {
        if (!switched_) return;
        services_.composition.DwmEnableComposition(stateAtStart_ ? platform::kEnableComposition
                                                                 : platform::kDisableComposition);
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

    void Stop(SeriesOutcome outcome, std::wstring message) {
        result_.outcome = outcome;
        result_.message = std::move(message);
    }

private:
    void End(SeriesOutcome outcome) {
        const bool systemAsked = outcome == SeriesOutcome::StoppedByUser && window_.SessionEnding();
        result_.outcome = systemAsked ? SeriesOutcome::SessionEnding : outcome;
    }

    double Seconds(std::int64_t timestampDelta) const {
        return static_cast<double>(services_.stopwatchTimebase.ToTicks(timestampDelta)) / kTicksPerSecond;
    }

    // Whether composition had to be switched to get there; nothing once the series has ended on the way.
    std::optional<bool> Reach(bool on) {
        const SwitchResult reached = SwitchCompositionTo(on, services_.composition, window_);
        if (reached != SwitchResult::AlreadyThere) switched_ = true;
        switch (reached) {
            case SwitchResult::AlreadyThere: return false;
            case SwitchResult::Reached: return true;
            case SwitchResult::StopRequested: End(SeriesOutcome::StoppedByUser); return std::nullopt;
            case SwitchResult::Unreachable: break;
        }
        Stop(SeriesOutcome::CompositionUnreachable,
             L"Composition could not be switched " + StateWord(on) + L", so the comparison stopped.");
        return std::nullopt;
    }

    // The stopping rule itself knows where a series may stop: at a block's or a unit's end.
    bool KnownClosely() const {
        return plan_.withinPercent && ResultKnownWithin(result_.fades, plan_.compare, *plan_.withinPercent);
    }

    // A series' first fade, and most of all a process's first, runs slower than the rest. One fade therefore runs
    // uncounted first; with no stop check after it, the user still gets at least one fade.
    void WarmUp() { Fade(); }

    FadeRecord Fade() {
        platform::StopwatchTimebase& timebase = services_.stopwatchTimebase;
        FadeRecord fade;
        fade.series = services_.seriesNumber;
        auto& readings = fade.elapsedTicksAfterStep;
        window_.SetMaximized(true);
        fade.startedUtcMilliseconds = services_.utcTime.NowMilliseconds();
        const std::int64_t start = timebase.Timestamp();
        StepOpacityDown(window_, [&](int step) { readings[step] = timebase.Timestamp(); });
        fade.compositionOn = services_.composition.DesktopCompositionOn();
        RestoreWindow(window_);
        // Turned into ticks only now, so that nothing but the reading comes between two assignments.
        for (std::int64_t& reading : readings) reading = timebase.ToTicks(reading - start);
        return fade;
    }

    SeriesWindow& window_;
    const SeriesPlan& plan_;
    const SeriesServices& services_;
    SeriesResult result_;
    bool stateAtStart_ = false;
    bool switched_ = false;
};

}  // namespace

SeriesResult RunSeries(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services) {
    SeriesRunner runner(window, plan, services);
    try {
        if (plan.compare) {
            runner.Compare();
        } else {
            runner.Keep();
        }
        runner.PutCompositionBack();
        window.EndProgress();
    } catch (...) {
        runner.TryCleanUp();
        runner.Stop(SeriesOutcome::Failed, ErrorText(std::current_exception()));
    }
    return std::move(runner.Result());
}

}  // namespace timing
