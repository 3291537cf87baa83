#include "timing/ComparisonRun.h"

#include "timing/BlockLength.h"
#include "timing/ComparisonSchedule.h"
#include "timing/CompositionSwitch.h"
#include "timing/TimedFade.h"

namespace timing {
namespace {

// A system that drops the asked state during this many fades in a row, or during more than a tenth of the fades
// asked besides, is taken not to keep it.
constexpr int kSpoiltFadesInARow = 3;
constexpr int kSpoiltFadesAskedShare = 10;
constexpr double kTicksPerSecond = 10'000'000;

std::wstring StateWord(bool on) { return on ? L"on" : L"off"; }

// The order only has to be unforeseeable to the window system under test, not secret: the counter's reading at
// the start will do, since the schedule spreads any seed through its own mixer. std::random_device would link a
// copy of the narrow string into the program for this alone.
std::uint32_t SeedFromReading(std::int64_t reading) { return static_cast<std::uint32_t>(reading); }

enum class Arrival { AlreadyThere, Switched, Ended };

class Comparison {
public:
    Comparison(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services,
               CompositionAtStart& atStart, SeriesResult& result)
        : window_(window), plan_(plan), services_(services), atStart_(atStart), result_(result) {}

    void Run() {
        atStart_.on = services_.composition.DesktopCompositionOn();
        result_.fadesAsked = 2 * plan_.fadeCount;
        window_.ShowProgress(0, result_.fadesAsked);
        const std::optional<BlockCosts> costs = Calibrate();
        if (!costs) return;
        result_.settling = SwitchNeedsSettling(*costs);
        result_.blockLength = plan_.blockLength ? *plan_.blockLength
                                                : ChooseBlockLength(plan_.fadeCount, *costs, result_.settling);
        const int fewestUnits =
            FewestUnitsBeforeStopping(CompleteUnitsFor(plan_.fadeCount, result_.blockLength));
        seed_ = plan_.seed ? *plan_.seed : SeedFromReading(services_.stopwatchTimebase.Timestamp());
        const ComparisonSchedule schedule(seed_, plan_.fadeCount, result_.blockLength);
        for (bool first = true; std::ssize(counted_) < result_.fadesAsked; first = false) {
            if (!first && StopAsked()) return;
            const ComparisonSchedule::Slot slot = schedule.At(static_cast<int>(counted_.size()));
            const bool asked = slot.stateA == atStart_.on;
            const Arrival arrival = Reach(asked);
            if (arrival == Arrival::Ended) return;
            const bool switched = arrival == Arrival::Switched;
            if (switched && result_.settling) {
                if (!Keep(Fade(slot, true, true), asked)) {
                    if (TooManySpoilt(asked)) return;
                    continue;
                }
                if (StopAsked()) return;
            }
            window_.ShowProgress(static_cast<int>(counted_.size()), result_.fadesAsked);
            if (!Keep(Fade(slot, switched && !result_.settling, false), asked)) {
                if (TooManySpoilt(asked)) return;
                continue;
            }
            if (plan_.withinPercent && ResultKnown(fewestUnits)) return;
        }
    }

private:
    double Seconds(std::int64_t timestampDelta) const {
        return static_cast<double>(services_.stopwatchTimebase.ToTicks(timestampDelta)) / kTicksPerSecond;
    }

    // One switch each way, with the warm-up fade between them; then a fade of the warmed-up process.
    std::optional<BlockCosts> Calibrate() {
        auto& timebase = services_.stopwatchTimebase;
        const std::int64_t beforeFirstSwitch = timebase.Timestamp();
        if (Reach(!atStart_.on) == Arrival::Ended) return std::nullopt;
        const std::int64_t afterFirstSwitch = timebase.Timestamp();
        RunTimedFade(window_, services_, plan_.buffer);
        const std::int64_t beforeSecondSwitch = timebase.Timestamp();
        if (Reach(atStart_.on) == Arrival::Ended) return std::nullopt;
        const std::int64_t afterSecondSwitch = timebase.Timestamp();
        const FadeRecord warmedUp = RunTimedFade(window_, services_, plan_.buffer);
        const std::int64_t afterFade = timebase.Timestamp();
        result_.idleAudio =
            RunIdleAudio(window_, services_, plan_.buffer, FadeMilliseconds(warmedUp));
        return BlockCosts{
            Seconds(afterFirstSwitch - beforeFirstSwitch + afterSecondSwitch - beforeSecondSwitch) / 2,
            Seconds(afterFade - afterSecondSwitch)};
    }

    bool StopAsked() {
        if (!window_.PumpMessagesAndCheckStop()) return false;
        result_.outcome = SeriesOutcome::StoppedByUser;
        return true;
    }

    // Gets composition into `on`, which ends the comparison where it cannot, or where a stop is asked meanwhile.
    Arrival Reach(bool on) {
        atStart_.switched = true;
        switch (SwitchCompositionTo(on, services_.composition, window_)) {
            case SwitchResult::AlreadyThere: return Arrival::AlreadyThere;
            case SwitchResult::Reached: return Arrival::Switched;
            case SwitchResult::StopRequested: result_.outcome = SeriesOutcome::StoppedByUser; return Arrival::Ended;
            case SwitchResult::Unreachable: break;
        }
        End(SeriesOutcome::CompositionUnreachable,
            L"Composition could not be switched " + StateWord(on) + L", so the comparison stopped.");
        return Arrival::Ended;
    }

    FadeRecord Fade(const ComparisonSchedule::Slot& slot, bool firstAfterSwitch, bool settling) {
        FadeRecord fade = RunTimedFade(window_, services_, plan_.buffer);
        fade.unit = slot.unit;
        fade.seed = seed_;
        fade.blockLength = result_.blockLength;
        fade.firstAfterSwitch = firstAfterSwitch || settling;
        fade.settling = settling;
        return fade;
    }

    // A fade that ran in the asked state is kept, and a counted one counts; any other is spoilt.
    bool Keep(const FadeRecord& fade, bool asked) {
        if (fade.compositionOn != asked) {
            ++result_.spoiltFades;
            ++spoiltInARow_;
            return false;
        }
        spoiltInARow_ = 0;
        result_.fades.push_back(fade);
        if (!fade.settling) counted_.push_back(fade);
        return true;
    }

    bool TooManySpoilt(bool asked) {
        if (spoiltInARow_ < kSpoiltFadesInARow &&
            result_.spoiltFades <= kSpoiltFadesInARow + result_.fadesAsked / kSpoiltFadesAskedShare) {
            return false;
        }
        End(SeriesOutcome::CompositionUnreachable,
            L"Composition could not be kept " + StateWord(asked) + L", so the comparison stopped.");
        return true;
    }

    bool ResultKnown(int fewestUnits) {
        const StopCheck check = CheckStop(counted_, true, *plan_.withinPercent, fewestUnits);
        if (check.mayStop) result_.lastStopDecision = check;
        if (!check.known) return false;
        result_.outcome = SeriesOutcome::ResultKnown;
        return true;
    }

    void End(SeriesOutcome outcome, std::wstring message) {
        result_.outcome = outcome;
        result_.message = std::move(message);
    }

    SeriesWindow& window_;
    const SeriesPlan& plan_;
    const SeriesServices& services_;
    CompositionAtStart& atStart_;
    SeriesResult& result_;
    std::uint32_t seed_ = 0;
    std::vector<FadeRecord> counted_;
    int spoiltInARow_ = 0;
};

}  // namespace

void RunComparison(SeriesWindow& window, const SeriesPlan& plan, const SeriesServices& services,
                   CompositionAtStart& atStart, SeriesResult& result) {
    Comparison(window, plan, services, atStart, result).Run();
}

}  // namespace timing
