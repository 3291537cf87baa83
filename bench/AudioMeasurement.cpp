/*
 * Measures the audio probe through whole series runs, started with command-line parameters and
 * read back from the memo and the fades each run yields. The cost measurement compares fade times
 * with and without the probe; the other two share one loop that collects verdicts and idle figures
 * from the memo. Those are recognised by their wording, so the phrases and the pattern here must
 * change together with the memo's text. A run that cannot be read fails its measurement instead of
 * being left out of the count.
 */
#include "bench/AudioMeasurement.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "bench/ComparisonRun.h"
#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"

namespace bench {
namespace {

constexpr int kComparisons = 20;
constexpr int kMostFalseClaims = 2;
constexpr int kFewestLaterOn = 18;
constexpr double kMostCostRatio = 1.01;

const std::vector<std::wstring> kTwentyAndTwenty = {L"/series:20", L"/compare"};

// The memo's line that starts with `start`, without its end; empty if there is none.
std::wstring LineStarting(const std::wstring& memo, const std::wstring& start) {
    // Searching with the line break in front keeps a match in mid-line from counting; the memo's
    // very first line, with no break before it, is not found either. The break's two characters
    // are then stepped over.
    const std::size_t at = memo.find(L"\r\n" + start);
    if (at == std::wstring::npos) return {};
    const std::size_t begin = at + 2;
    // On the last line the second find gives npos; the count is then still far larger than what is
    // left, and substr stops at the end of the memo.
    return memo.substr(begin, memo.find(L"\r\n", begin) - begin);
}

enum class AudioVerdict { Missing, NoDifference, LaterOn, LaterOff };

// Only the line's ending decides. The empty line that LineStarting gives when it finds nothing
// matches no ending and comes out as Missing.
AudioVerdict AudioVerdictIn(const std::wstring& line) {
    if (line.ends_with(L": no difference found")) return AudioVerdict::NoDifference;
    if (line.ends_with(L": the audio thread was later with Aero Glass on")) return AudioVerdict::LaterOn;
    if (line.ends_with(L": the audio thread was later with Aero Glass off")) return AudioVerdict::LaterOff;
    return AudioVerdict::Missing;
}

// The idle line's worst and 99th-percentile lateness, in milliseconds.
struct IdleFigures {
    double worst;
    double percentile99;
};

std::optional<IdleFigures> IdleFiguresIn(const std::wstring& memo) {
    // Static, so the pattern is compiled once, not for each memo. Group 1 is the worst lateness
    // and group 2 the 99th percentile, both with exactly three decimals: "0.412 ms" matches, "0.41
    // ms" does not.
    static const std::wregex kIdle(LR"(With nothing fading, the audio thread \(.*\): missed \d+ of \d+ periods; )"
                                   LR"(worst (\d+\.\d{3}) ms late .*; 99th percentile (\d+\.\d{3}) ms)");
    std::wsmatch match;
    // Needs a name of its own: the match keeps iterators into this string, which are read after
    // the search.
    const std::wstring line = LineStarting(memo, L"With nothing fading, ");
    if (!std::regex_search(line, match, kIdle)) return std::nullopt;
    return IdleFigures{std::stod(match[1].str()), std::stod(match[2].str())};
}

void PrintRange(const char* what, const std::vector<double>& values, const char* unit) {
    std::printf("  %s: median %.3f %s (from %.3f to %.3f)\n", what, MedianOf(values), unit,
                *std::ranges::min_element(values), *std::ranges::max_element(values));
}

struct AudioOutcomes {
    std::vector<AudioVerdict> verdicts;
    std::vector<IdleFigures> idle;
};

// The audio verdicts of `count` comparisons of 20 + 20 fades, each printed as it comes; nothing when one gave none.
std::optional<AudioOutcomes> AudioVerdictsOfComparisons(int count) {
    AudioOutcomes outcomes;
    for (int comparison = 1; comparison <= count; ++comparison) {
        // When the run failed, the line stays empty and the idle figures stay unset, so a failed
        // run, a missing verdict and a missing idle line all leave by the same return.
        const auto run = RunSeriesToTheEnd(kTwentyAndTwenty);
        const std::wstring line = run ? LineStarting(run->memo, L"* audio thread off/on: ") : L"";
        const std::optional<IdleFigures> idle = run ? IdleFiguresIn(run->memo) : std::nullopt;
        if (AudioVerdictIn(line) == AudioVerdict::Missing || !idle) {
            std::printf("  comparison %d: no audio verdict or idle line\n", comparison);
            // What was collected so far is dropped, so that a result which is returned holds
            // exactly `count` verdicts, the number the callers reckon with.
            return std::nullopt;
        }
        outcomes.verdicts.push_back(AudioVerdictIn(line));
        outcomes.idle.push_back(*idle);
        std::printf("  comparison %d: %s\n", comparison, e2e::ToUtf8(line).c_str());
        std::fflush(stdout);
    }
    return outcomes;
}

// The median fade of one plain series of 20, in milliseconds.
std::optional<double> MedianFade(bool probed) {
    std::vector<std::wstring> arguments = {L"/series:20"};
    // The probe runs unless it is turned off, so only the series without it needs a parameter.
    if (!probed) arguments.push_back(L"/audio:off");
    const auto run = RunSeriesToTheEnd(arguments);
    if (!run || run->fades.empty()) return std::nullopt;
    return MedianOf(MillisecondsOf(run->fades));
}

}  // namespace

bool MeasureAudioCost(const Options& options) {
    std::printf("audio-cost: %d interleaved pairs of series of 20 fades, with the audio probe and with /audio:off\n",
                options.runs);
    // One warm-up run each way, its time unused. It also ends the measurement early when series do
    // not work at all.
    if (!MedianFade(true) || !MedianFade(false)) {
        std::printf("  the warm-up runs failed\n");
        return false;
    }
    std::vector<double> probed, unprobed, pairRatios;
    for (int pair = 0; pair < options.runs; ++pair) {
        // Which goes first alternates, so that a machine getting busier or quieter favours neither.
        const bool probedFirst = pair % 2 == 0;
        const std::optional<double> first = MedianFade(probedFirst);
        const std::optional<double> second = MedianFade(!probedFirst);
        if (!first || !second) {
            std::printf("  pair %d: a series did not end\n", pair + 1);
            return false;
        }
        // Back from the order of running to the kind of series, so that the ratio is always with
        // over without.
        const double with = probedFirst ? *first : *second;
        const double without = probedFirst ? *second : *first;
        probed.push_back(with);
        unprobed.push_back(without);
        pairRatios.push_back(with / without);
        std::printf("  pair %d: median fade %.1f ms with the probe, %.1f ms without (%.3f)\n", pair + 1, with, without,
                    with / without);
        std::fflush(stdout);
    }
    // This ratio of medians decides the goal, and the per-pair figures are only printed. Against
    // 210.0 ms without the probe, 212.0 ms gives 1.0095 and passes; 212.5 ms gives 1.0119 and
    // misses.
    const double ratio = MedianOf(probed) / MedianOf(unprobed);
    std::printf("  median of the runs' median fades: %.1f ms with the probe, %.1f ms without: ratio %.3f\n",
                MedianOf(probed), MedianOf(unprobed), ratio);
    std::printf("  per-pair ratios: median %.3f, quartiles %.3f to %.3f, range %.3f to %.3f\n", MedianOf(pairRatios),
                QuantileOf(pairRatios, 0.25), QuantileOf(pairRatios, 0.75), *std::ranges::min_element(pairRatios),
                *std::ranges::max_element(pairRatios));
    // The median lies between the smallest and the largest of n independent values with
    // probability 1 - 2 / 2^n: 0.9375 for five, 0.969 for six. Below six no such interval reaches
    // 95 %.
    if (pairRatios.size() >= 6) {
        const auto [lower, upper] = MedianInterval(pairRatios);
        std::printf("  95 %% interval of the median per-pair ratio (distribution-free): %.3f to %.3f\n", lower, upper);
    }
    const bool met = ratio <= kMostCostRatio;
    std::printf("  goal ratio of medians at most 1.01: %s\n", met ? "PASS" : "MISS");
    return met;
}

bool MeasureAudioFalseVerdicts(const Options& options) {
    StandInDwmapi standIn(STANDIN_DWMAPI);
    // At most 20, the number the goal is worded for; a smaller --runs shortens the measurement.
    const int count = std::min(options.runs, kComparisons);
    std::printf("audio-false-verdicts: %d A/A comparisons of 20 + 20 fades (the switch changes nothing)\n", count);
    const auto outcomes = AudioVerdictsOfComparisons(count);
    if (!outcomes) return false;
    // A missing verdict has already ended the measurement, so whatever is not "no difference" is a
    // claim, in either direction. With 18 such lines of 20 there are 2 claims, which still meets
    // the goal.
    const auto claims = count - std::ranges::count(outcomes->verdicts, AudioVerdict::NoDifference);
    std::printf("  claimed the audio thread was later in one state: %d of %d\n", static_cast<int>(claims), count);
    std::vector<double> worsts, percentiles99;
    for (const IdleFigures& idle : outcomes->idle) {
        worsts.push_back(idle.worst);
        percentiles99.push_back(idle.percentile99);
    }
    std::printf("  the idle line of the %d comparisons:\n", count);
    PrintRange("99th-percentile lateness", percentiles99, "ms");
    PrintRange("worst lateness", worsts, "ms");
    return JudgedGoal(count, kComparisons, claims <= kMostFalseClaims, "at most 2 of 20");
}

bool MeasureAudioPower(const Options& options) {
    StandInDwmapi standIn(STANDIN_DWMAPI_HOLD_ON);
    const int count = std::min(options.runs, kComparisons);
    std::printf("audio-power: %d comparisons of 20 + 20 fades, the other threads held 8 ms at every 16th opacity "
                "assignment under \"on\"\n",
                count);
    const auto outcomes = AudioVerdictsOfComparisons(count);
    if (!outcomes) return false;
    // Only the expected direction counts: "later with Aero Glass off" is as much a failure as "no
    // difference". 17 right, 2 without a difference and 1 the wrong way round make 17, one short
    // of the goal.
    const auto laterOn = std::ranges::count(outcomes->verdicts, AudioVerdict::LaterOn);
    std::printf("  said the audio thread was later with Aero Glass on: %d of %d\n", static_cast<int>(laterOn), count);
    return JudgedGoal(count, kComparisons, laterOn >= kFewestLaterOn, "at least 18 of 20");
}

}  // namespace bench
