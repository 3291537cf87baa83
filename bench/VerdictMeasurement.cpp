#include "bench/VerdictMeasurement.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/ComparisonRun.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"

namespace bench {
namespace {

constexpr int kComparisons = 20;
constexpr int kMostFalseVerdicts = 2;
constexpr int kFewestOffFaster = 18;
constexpr int kWidthRuns = 10;
constexpr int kWithinRuns = 5;
constexpr double kMostMedianWidthPoints = 14;
constexpr double kMostMedianFadesWithin2 = 250;
constexpr double kAimedSlowdown = 0.10;
constexpr double kCalibrationSlowdown = 0.30;
constexpr int kSlopeRounds = 3;
constexpr int kSlopeFadesPerState = 30;
constexpr int kAimFadesPerState = 200;
const wchar_t* const kWaitVariable = L"VITROLUX_ON_WAIT_US";

const std::vector<std::wstring> kTwentyAndTwenty = {L"/series:20", L"/compare"};

struct ComparisonOutcomes {
    std::vector<Verdict> verdicts;
    std::vector<double> offOverOn;  // each comparison's ratio
};

// The verdicts of `count` comparisons of 20 + 20 fades, each printed as it comes; nothing when one gave none.
std::optional<ComparisonOutcomes> VerdictsOfComparisons(int count) {
    ComparisonOutcomes outcomes;
    for (int comparison = 1; comparison <= count; ++comparison) {
        const auto run = RunSeriesToTheEnd(kTwentyAndTwenty);
        const std::optional<double> ratio = run ? RatioIn(run->memo) : std::nullopt;
        if (!ratio || VerdictIn(run->memo) == Verdict::Missing) {
            std::printf("  comparison %d: no verdict\n", comparison);
            return std::nullopt;
        }
        outcomes.verdicts.push_back(VerdictIn(run->memo));
        outcomes.offOverOn.push_back(*ratio);
        std::printf("  comparison %d: %s\n", comparison, VerdictLine(run->memo).c_str());
        std::fflush(stdout);
    }
    return outcomes;
}

// How much slower "on" fades are than "off" ones with this wait, as the program's own comparison measures it: the
// same estimate the judged comparisons make, whose units cancel the wander that makes separate single-state series
// differ from process to process under Wine by more than the slowdown sought.
std::optional<double> Slowdown(int waitMicroseconds, int fadesPerState) {
    SetEnvironmentVariableW(kWaitVariable, std::to_wstring(waitMicroseconds).c_str());
    const auto run = RunSeriesToTheEnd({L"/series:" + std::to_wstring(fadesPerState), L"/compare"});
    const std::optional<double> offOverOn = run ? RatioIn(run->memo) : std::nullopt;
    if (!offOverOn || *offOverOn <= 0) return std::nullopt;
    const double slowdown = 1 / *offOverOn - 1;
    std::printf("  wait %d us, %d + %d fades: \"on\" %.1f %% slower\n", waitMicroseconds, fadesPerState,
                fadesPerState, 100 * slowdown);
    std::fflush(stdout);
    return slowdown;
}

// The wait that slows "on" fades by about kAimedSlowdown. The slowdown need not be proportional to the wait, and a
// short comparison's ratio moves by a few per cent from process to process, as much as the slowdown sought. So
// short comparisons first find the slope at a wait that slows fades by about kCalibrationSlowdown, where that noise
// matters little; one long comparison then measures the wait that slope gives for the aim, and the aim is read off
// the line through the two.
std::optional<int> CalibratedWait() {
    const double farWait = kCalibrationSlowdown * 200 * 1000 / 256;
    std::vector<double> farSlowdowns;
    for (int round = 1; round <= kSlopeRounds; ++round) {
        const std::optional<double> slowdown = Slowdown(static_cast<int>(farWait), kSlopeFadesPerState);
        if (!slowdown) return std::nullopt;
        farSlowdowns.push_back(*slowdown);
    }
    const double farSlowdown = MedianOf(farSlowdowns);
    if (farSlowdown <= kAimedSlowdown) return std::nullopt;
    const double nearWait = farWait * kAimedSlowdown / farSlowdown;
    const std::optional<double> nearSlowdown = Slowdown(static_cast<int>(nearWait), kAimFadesPerState);
    if (!nearSlowdown) return std::nullopt;
    if (*nearSlowdown <= 0 || *nearSlowdown >= farSlowdown) return static_cast<int>(nearWait);
    const double slope = (farWait - nearWait) / (farSlowdown - *nearSlowdown);
    return static_cast<int>(std::clamp(nearWait + (kAimedSlowdown - *nearSlowdown) * slope, 0.0, farWait));
}

// Spins on one core from a thread of the bench's own process, beside Vitrolux.exe, for as long as it lives.
class BusyCore {
public:
    BusyCore() : thread_(CreateThread(nullptr, 0, Spin, &stop_, 0, nullptr)) {}
    ~BusyCore() {
        stop_.store(true);
        if (thread_) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;
    bool Running() const { return thread_ != nullptr; }

private:
    static DWORD WINAPI Spin(void* stop) {
        // The atomic load keeps the loop from being optimised away.
        while (!static_cast<std::atomic<bool>*>(stop)->load(std::memory_order_relaxed)) {
        }
        return 0;
    }
    std::atomic<bool> stop_{false};
    HANDLE thread_;
};

bool FalseVerdicts(const Options& options, const char* measurement, const char* beside) {
    StandInDwmapi standIn(STANDIN_DWMAPI);
    const int count = std::min(options.runs, kComparisons);
    std::printf("%s: %d A/A comparisons of 20 + 20 fades (the switch changes nothing)%s\n", measurement, count, beside);
    const auto outcomes = VerdictsOfComparisons(count);
    if (!outcomes) return false;
    const auto claims = count - std::ranges::count(outcomes->verdicts, Verdict::NoDifference);
    std::printf("  claimed a difference: %d of %d\n", static_cast<int>(claims), count);
    return JudgedGoal(count, kComparisons, claims <= kMostFalseVerdicts, "at most 2 of 20");
}

}  // namespace

bool MeasureFalseVerdicts(const Options& options) { return FalseVerdicts(options, "false-verdicts", ""); }

bool MeasureFalseVerdictsBesideABusyCore(const Options& options) {
    const BusyCore busy;
    if (!busy.Running()) {
        std::printf("false-verdicts-busy: could not start the busy thread\n");
        return false;
    }
    return FalseVerdicts(options, "false-verdicts-busy", ", one core kept busy by another process");
}

bool MeasurePower(const Options& options) {
    StandInDwmapi standIn(STANDIN_DWMAPI_SLOW_ON);
    struct WaitVariableCleared {
        ~WaitVariableCleared() { SetEnvironmentVariableW(kWaitVariable, nullptr); }
    } cleared;
    std::printf("power: the stand-in's wait under \"on\" calibrated to slow fades by %.0f %%\n", 100 * kAimedSlowdown);
    const std::optional<int> wait = CalibratedWait();
    if (!wait) {
        std::printf("  calibration failed\n");
        return false;
    }
    std::printf("  wait %d us\n", *wait);
    SetEnvironmentVariableW(kWaitVariable, std::to_wstring(*wait).c_str());
    const int count = std::min(options.runs, kComparisons);
    const auto outcomes = VerdictsOfComparisons(count);
    if (!outcomes) return false;
    const auto offFaster = std::ranges::count(outcomes->verdicts, Verdict::OffFaster);
    std::printf("  said off was faster: %d of %d\n", static_cast<int>(offFaster), count);
    // What the comparisons themselves measured, to show the slowdown they faced was the one aimed at.
    std::printf("  \"on\" slower than \"off\" by a median %.1f %% in these comparisons (off/on %.3f to %.3f)\n",
                100 * (1 / MedianOf(outcomes->offOverOn) - 1), *std::ranges::min_element(outcomes->offOverOn),
                *std::ranges::max_element(outcomes->offOverOn));
    return JudgedGoal(count, kComparisons, offFaster >= kFewestOffFaster, "at least 18 of 20");
}

bool MeasureWidth(const Options& options) {
    StandInDwmapi standIn(STANDIN_DWMAPI);
    const int count = std::min(options.runs, kWidthRuns);
    const int withinCount = std::min(options.runs, kWithinRuns);
    std::printf("width: %d A/A comparisons of 20 + 20 fades, then %d with /within:2 (at most 1000 per state)\n",
                count, withinCount);
    std::vector<double> widths;
    std::vector<double> spreads;
    for (int comparison = 1; comparison <= count; ++comparison) {
        const auto run = RunSeriesToTheEnd(kTwentyAndTwenty);
        const std::optional<double> width = run ? IntervalWidthPercent(run->memo) : std::nullopt;
        if (!width) {
            std::printf("  comparison %d: no interval\n", comparison);
            return false;
        }
        widths.push_back(*width);
        for (const bool on : {false, true}) spreads.push_back(SingleFadeSpread(run->fades, on));
        std::printf("  20 + 20, comparison %d: interval %.1f percentage points wide: %s\n", comparison, *width,
                    VerdictLine(run->memo).c_str());
        std::fflush(stdout);
    }
    std::vector<double> needed;
    for (int comparison = 1; comparison <= withinCount; ++comparison) {
        const auto run = RunSeriesToTheEnd({L"/series:1000", L"/compare", L"/within:2"});
        if (!run) {
            std::printf("  /within:2, comparison %d: did not end\n", comparison);
            return false;
        }
        const auto on = std::ranges::count_if(run->fades, [](const CsvFade& fade) { return fade.compositionOn; });
        needed.push_back(static_cast<double>(on));
        std::printf("  /within:2, comparison %d: %d fades per state: %s\n", comparison, static_cast<int>(on),
                    VerdictLine(run->memo).c_str());
        std::fflush(stdout);
    }
    std::printf("  median interval width for 20 + 20 fades: %.1f percentage points (+/- %.1f %%)\n", MedianOf(widths),
                MedianOf(widths) / 2);
    std::printf("  median fades per state /within:2 needed: %.0f\n", MedianOf(needed));
    std::printf("  reported beside them: spread of single fades, (95th percentile - minimum) / median: %.3f\n",
                MedianOf(spreads));
    const bool narrow = count < kWidthRuns || MedianOf(widths) <= kMostMedianWidthPoints;
    const bool quick = withinCount < kWithinRuns || MedianOf(needed) <= kMostMedianFadesWithin2;
    if (count < kWidthRuns || withinCount < kWithinRuns) std::printf("  (fewer runs than the goals name: not judged)\n");
    std::printf("  goal median width at most 14 points (of 10), median fades per state /within:2 at most 250 (of 5): "
                "%s\n",
                narrow && quick ? "PASS" : "MISS");
    return narrow && quick;
}

}  // namespace bench
