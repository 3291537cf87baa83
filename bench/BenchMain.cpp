// vitrolux_bench [--runs N] [measurement ...]
// Runs the named measurements (all when none is named) under Wine and prints their figures. Exits with 1 when
// a measurement fails or misses its goal.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/FadeMeasurement.h"
#include "bench/Measurement.h"

namespace {

constexpr int kDefaultRuns = 21;

const bench::Measurement kMeasurements[] = {
    {"fade", bench::MeasureFade},
};

int Usage() {
    std::fprintf(stderr, "usage: vitrolux_bench [--runs N] [measurement ...]; measurements:");
    for (const auto& measurement : kMeasurements) std::fprintf(stderr, " %s", measurement.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Options options{kDefaultRuns};
    std::vector<const bench::Measurement*> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
            if (options.runs < 1) return Usage();
            continue;
        }
        const bench::Measurement* found = nullptr;
        for (const auto& measurement : kMeasurements) {
            if (std::strcmp(argv[i], measurement.name) == 0) found = &measurement;
        }
        if (!found) return Usage();
        chosen.push_back(found);
    }
    if (chosen.empty()) {
        for (const auto& measurement : kMeasurements) chosen.push_back(&measurement);
    }

    bool allMet = true;
    for (const bench::Measurement* measurement : chosen) {
        allMet = measurement->run(options) && allMet;
        std::fflush(stdout);
    }
    return allMet ? 0 : 1;
}
