#include "bench/SlowSwitchMeasurement.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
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
constexpr int kPowerGoal = 18;
constexpr int kSwitchMilliseconds = 1000;
constexpr int kOnSlowerPercent = 10;

// The slow-switching stand-in in the prefix's system folder, taken by Vitrolux.exe told it runs on Windows 7, its
// amounts set through the environment Vitrolux.exe inherits.
class SlowSwitchStandIn {
public:
    explicit SlowSwitchStandIn(const char* unixPath, std::optional<int> onSlowerPercent)
        : replacement_(e2e::WindowsPath(unixPath), L"dwmapi.dll"),
          settings_({.version = L"win7", .dwmapiOverride = L"native"}) {
        SetEnvironmentVariableW(kSwitchVariable, std::to_wstring(kSwitchMilliseconds).c_str());
        if (onSlowerPercent) SetEnvironmentVariableW(kOnSlowerVariable, std::to_wstring(*onSlowerPercent).c_str());
    }
    ~SlowSwitchStandIn() {
        SetEnvironmentVariableW(kSwitchVariable, nullptr);
        SetEnvironmentVariableW(kOnSlowerVariable, nullptr);
    }
    SlowSwitchStandIn(const SlowSwitchStandIn&) = delete;
    SlowSwitchStandIn& operator=(const SlowSwitchStandIn&) = delete;

private:
    static constexpr const wchar_t* kSwitchVariable = L"VITROLUX_SWITCH_MS";
    static constexpr const wchar_t* kOnSlowerVariable = L"VITROLUX_ON_SLOWER_PERCENT";
    e2e::SystemDllReplacement replacement_;
    e2e::AppDefaults settings_;
};

struct Outcomes {
    std::vector<Verdict> verdicts;
    std::vector<double> widths;       // percentage points; only of the comparisons that gave an interval
    std::vector<double> timeOverFades;  // each run's wall time over its counted fades' own time
    int withoutInterval = 0;
};

// `count` comparisons of 20 + 20 fades, each printed as it comes; nothing when one did not end.
std::optional<Outcomes> Compare(int count) {
    Outcomes outcomes;
    for (int comparison = 1; comparison <= count; ++comparison) {
        const auto start = std::chrono::steady_clock::now();
        const auto run = RunSeriesToTheEnd({L"/series:20", L"/compare"});
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!run) {
            std::printf("  comparison %d: did not end\n", comparison);
            return std::nullopt;
        }
        double fading = 0;
        for (const CsvFade& fade : run->fades) fading += fade.milliseconds;
        const std::optional<double> width = IntervalWidthPercent(run->memo);
        outcomes.verdicts.push_back(VerdictIn(run->memo));
        if (width) {
            outcomes.widths.push_back(*width);
        } else {
            ++outcomes.withoutInterval;
        }
        if (fading > 0) outcomes.timeOverFades.push_back(took.count() / fading);
        std::printf("  comparison %d: %zu fades, %.1f s, fades %.1f s: %s\n", comparison, run->fades.size(),
                    took.count() / 1000, fading / 1000, VerdictLine(run->memo).c_str());
        std::fflush(stdout);
    }
    return outcomes;
}

void PrintFigures(const Outcomes& outcomes) {
    if (!outcomes.widths.empty()) {
        std::printf("  interval width: median %.1f percentage points (%.1f to %.1f)\n", MedianOf(outcomes.widths),
                    *std::ranges::min_element(outcomes.widths), *std::ranges::max_element(outcomes.widths));
    }
    if (!outcomes.timeOverFades.empty()) {
        std::printf("  run time over the counted fades' own time: median %.2f (%.2f to %.2f), start-up included\n",
                    MedianOf(outcomes.timeOverFades), *std::ranges::min_element(outcomes.timeOverFades),
                    *std::ranges::max_element(outcomes.timeOverFades));
    }
    std::printf("  without an interval: %d\n", outcomes.withoutInterval);
}

}  // namespace

bool MeasureSlowSwitch(const Options& options) {
    const SlowSwitchStandIn standIn(STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt);
    const int count = std::min(options.runs, kComparisons);
    std::printf("slowswitch: %d A/A comparisons of 20 + 20 fades, a 1 s switch slowing the fade after it by 30 %%\n",
                count);
    const auto outcomes = Compare(count);
    if (!outcomes) return false;
    PrintFigures(*outcomes);
    const auto claims = count - std::ranges::count(outcomes->verdicts, Verdict::NoDifference);
    std::printf("  claimed a difference: %d of %d\n", static_cast<int>(claims), count);
    const bool met = claims <= kMostFalseVerdicts && outcomes->withoutInterval == 0;
    if (count < kComparisons) {
        std::printf("  (%d of %d comparisons: not judged)\n", count, kComparisons);
        return outcomes->withoutInterval == 0;
    }
    std::printf("  goal at most 2 of 20 claims, an interval from every one: %s\n", met ? "PASS" : "MISS");
    return met;
}

bool MeasureSlowSwitchPower(const Options& options) {
    const SlowSwitchStandIn standIn(STANDIN_DWMAPI_SLOW_SWITCH_SLOW_ON, kOnSlowerPercent);
    const int count = std::min(options.runs, kComparisons);
    std::printf("slowswitch-power: %d comparisons of 20 + 20 fades, the same switch, \"on\" %d %% slower\n", count,
                kOnSlowerPercent);
    const auto outcomes = Compare(count);
    if (!outcomes) return false;
    PrintFigures(*outcomes);
    const auto offFaster = std::ranges::count(outcomes->verdicts, Verdict::OffFaster);
    std::printf("  said off was faster: %d of %d (power on the free switch aims at %d of %d; not judged)\n",
                static_cast<int>(offFaster), count, kPowerGoal, kComparisons);
    return outcomes->withoutInterval == 0;
}

}  // namespace bench
