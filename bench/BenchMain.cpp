// vitrolux_bench [--runs N] [--soak-runs N] [--clicks N] [--i686-exe PATH] [--earlier-exe PATH] [measurement ...]
// Runs the named measurements (all when none is named) under Wine and prints their figures. Exits with 1 when
// a measurement fails or misses its goal.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/AudioCostAloneMeasurement.h"
#include "bench/AudioFloorMeasurement.h"
#include "bench/AudioMeasurement.h"
#include "bench/ChartMeasurement.h"
#include "bench/FadeMeasurement.h"
#include "bench/Measurement.h"
#include "bench/MemoAppendMeasurement.h"
#include "bench/ReportCostMeasurement.h"
#include "bench/SeriesMeasurement.h"
#include "bench/SizeMeasurement.h"
#include "bench/SlowSwitchMeasurement.h"
#include "bench/SoakMeasurement.h"
#include "bench/StartupMeasurement.h"
#include "bench/VerdictMeasurement.h"

namespace {

// Used when the command line gives no count. Measurements may scale or cap the runs themselves:
// audio-cost-alone makes 105 pairs of 21 runs, and the audio comparisons stop at 20.
constexpr int kDefaultRuns = 21;
constexpr int kDefaultSoakRuns = 500;
constexpr int kDefaultClicks = 200;

// The one list of measurements: the command line is matched against these names, the usage line
// prints them, and their order is the order of running when none is named.
const bench::Measurement kMeasurements[] = {
    {"fade", bench::MeasureFade},
    {"startup", bench::MeasureStartup},
    {"size", bench::MeasureSize},
    {"memo-append", bench::MeasureMemoAppend},
    {"switch", bench::MeasureSwitchSoak},
    {"soak", bench::MeasureRunTestSoak},
    {"series-readings", bench::MeasureSeriesReadings},
    {"series-precision", bench::MeasureSeriesPrecision},
    {"chart", bench::MeasureChartOpening},
    {"false-verdicts", bench::MeasureFalseVerdicts},
    {"false-verdicts-busy", bench::MeasureFalseVerdictsBesideABusyCore},
    {"power", bench::MeasurePower},
    {"width", bench::MeasureWidth},
    {"cost", bench::MeasureReportCost},
    {"audio-floor", bench::MeasureAudioFloor},
    {"slowswitch", bench::MeasureSlowSwitch},
    {"slowswitch-power", bench::MeasureSlowSwitchPower},
    {"audio-cost", bench::MeasureAudioCost},
    {"audio-cost-alone", bench::MeasureAudioCostAlone},
    {"audio-false-verdicts", bench::MeasureAudioFalseVerdicts},
    {"audio-power", bench::MeasureAudioPower},
};

// Gives 2, so that a mistake in the command line can be told from a measurement that failed or
// missed its goal, which exits with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: vitrolux_bench [--runs N] [--soak-runs N] [--clicks N] [--i686-exe PATH] [--earlier-exe PATH]"
                 " [measurement ...]; measurements:");
    for (const auto& measurement : kMeasurements) std::fprintf(stderr, " %s", measurement.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// Reads the count that follows an option; false when there is none or it is not positive.
bool ReadCount(int argc, char** argv, int& i, int& count) {
    // `i` is the caller's own loop index, moved on to the count so that the loop does not read it
    // again as a name: with "--runs 5" it goes from 1 to 2. Text that is no number reads as 0 and
    // is refused like a zero.
    if (i + 1 >= argc) return false;
    count = std::atoi(argv[++i]);
    return count >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Options options{kDefaultRuns, kDefaultSoakRuns, kDefaultClicks, {}, {}};
    std::vector<const bench::Measurement*> chosen;
    for (int i = 1; i < argc; ++i) {
        // Points at the field the option fills, or is null when the argument is no count option;
        // it is then tried as a path option and last as a measurement's name.
        int* count = std::strcmp(argv[i], "--runs") == 0        ? &options.runs
                     : std::strcmp(argv[i], "--soak-runs") == 0 ? &options.soakRuns
                     : std::strcmp(argv[i], "--clicks") == 0    ? &options.clicks
                                                                : nullptr;
        if (count) {
            if (!ReadCount(argc, argv, i, *count)) return Usage();
            continue;
        }
        std::string* path = std::strcmp(argv[i], "--i686-exe") == 0      ? &options.i686Exe
                            : std::strcmp(argv[i], "--earlier-exe") == 0 ? &options.earlierExe
                                                                         : nullptr;
        if (path) {
            // The argument after a path option is taken as it stands, whatever it looks like.
            if (i + 1 >= argc) return Usage();
            *path = argv[++i];
            continue;
        }
        const bench::Measurement* found = nullptr;
        for (const auto& measurement : kMeasurements) {
            if (std::strcmp(argv[i], measurement.name) == 0) found = &measurement;
        }
        // Nothing has run yet at this point, so one unknown name turns down the whole command line
        // before any measurement starts.
        if (!found) return Usage();
        // Keeps the order of the command line, and a name given twice runs twice.
        chosen.push_back(found);
    }
    if (chosen.empty()) {
        for (const auto& measurement : kMeasurements) chosen.push_back(&measurement);
    }

    bool allMet = true;
    for (const bench::Measurement* measurement : chosen) {
        // The call must stay on the left of &&: the other way round, the first miss would keep
        // every later measurement from running.
        allMet = measurement->run(options) && allMet;
        // Shows each measurement's figures as soon as it ends, even when the output goes to a file
        // or a pipe.
        std::fflush(stdout);
    }
    return allMet ? 0 : 1;
}
