/*
 * Compares two lists of run figures by their medians and by the ratio of each pair of runs, prints
 * both, and lets the quartiles of the pair ratios decide the result.
 */
#include "bench/EarlierBuild.h"

#include <cstdio>

#include "bench/Statistics.h"

namespace bench {

bool ReportAgainstEarlierBuild(const char* what, const char* unit, const std::vector<double>& current,
                               const std::vector<double>& earlier) {
    std::vector<double> perRun;
    for (size_t run = 0; run < current.size() && run < earlier.size(); ++run) {
        perRun.push_back(current[run] / earlier[run]);
    }
    const double lower = QuantileOf(perRun, 0.25);
    const double upper = QuantileOf(perRun, 0.75);
    // Quartiles of 0.98 and 1.03 enclose 1 and pass; 1.01 and 1.04 do not, and neither do 0.95 and
    // 0.99, so a clearly faster build also counts as outside.
    const bool withinNoise = lower <= 1.0 && 1.0 <= upper;
    std::printf("  %s: this build median %.1f %s, earlier build median %.1f %s, ratio %.3f;"
                " per-run ratios: median %.3f, quartiles %.3f to %.3f: %s\n",
                what, MedianOf(current), unit, MedianOf(earlier), unit, MedianOf(current) / MedianOf(earlier),
                MedianOf(perRun), lower, upper, withinNoise ? "within noise" : "OUTSIDE noise");
    return withinNoise;
}

}  // namespace bench
