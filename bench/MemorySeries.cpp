#include "bench/MemorySeries.h"

#include <cstdio>

namespace bench {
namespace {

// What may grow beyond the memo's own text from the first sample after the warm-up to the last: the heap's and
// the edit control's slack (the edit control also keeps a line table entry per display line).
constexpr long long kGoalExcessBytes = 1024 * 1024;

long long Resident(const MemorySample& sample) {
    // Wine's working set figure is its own estimate; the Linux resident size is what the process really holds.
    return static_cast<long long>(sample.residentBytes.value_or(sample.workingSetBytes));
}

std::string SignedBytes(long long bytes) {
    return (bytes < 0 ? "-" : "+") + FormatBytes(static_cast<unsigned long long>(bytes < 0 ? -bytes : bytes));
}

}  // namespace

MemorySeries::MemorySeries(const char* measurement, const char* stepName)
    : measurement_(measurement), stepName_(stepName) {}

void MemorySeries::Add(int steps, size_t memoChars, const MemorySample& sample) {
    // Printed as taken: a long run shows that it goes on.
    const bool fromLinux = sample.residentBytes.has_value();
    if (points_.empty()) {
        std::printf("  %6s  %11s  %12s  %12s  %11s  %7s  %4s  %4s\n", stepName_, "memo chars",
                    fromLinux ? "VmRSS" : "working set", "working set", "private", "windows", "GDI", "USER");
    }
    std::printf("  %6d  %11zu  %12s  %12s  %11s  %7d  %4lu  %4lu\n", steps, memoChars,
                FormatBytes(static_cast<unsigned long long>(Resident(sample))).c_str(),
                FormatBytes(sample.workingSetBytes).c_str(), FormatBytes(sample.privateBytes).c_str(),
                sample.windows, sample.gdiObjects, sample.userObjects);
    std::fflush(stdout);
    points_.push_back({steps, memoChars, sample});
}

bool MemorySeries::Report() const {
    const bool fromLinux = points_.front().sample.residentBytes.has_value();

    const Point& first = points_.front();
    const Point& last = points_.back();
    long long largestStep = 0;
    int largestStepAt = 0;
    for (size_t i = 1; i < points_.size(); ++i) {
        const long long step = Resident(points_[i].sample) - Resident(points_[i - 1].sample);
        if (i == 1 || step > largestStep) {
            largestStep = step;
            largestStepAt = points_[i].steps;
        }
    }
    const char* figure = fromLinux ? "resident size (Linux VmRSS of the Wine process)" : "working set";
    std::printf("  %s: first %s, last %s, largest step %s (up to %s %d)\n", figure,
                FormatBytes(static_cast<unsigned long long>(Resident(first.sample))).c_str(),
                FormatBytes(static_cast<unsigned long long>(Resident(last.sample))).c_str(),
                SignedBytes(largestStep).c_str(), stepName_, largestStepAt);

    // The first steps warm up what every later one reuses (the dialog, the fonts, the heap's first blocks).
    const Point& warm = points_.size() > 2 ? points_[1] : first;
    const long long memoGrowth = static_cast<long long>(last.memoChars - warm.memoChars) * 2;
    const long long growth = Resident(last.sample) - Resident(warm.sample);
    const long long excess = growth - memoGrowth;
    std::printf("  from %s %d to %d: grew %s, the memo's text %s (chars x 2), beyond it %s\n", stepName_,
                warm.steps, last.steps, SignedBytes(growth).c_str(), SignedBytes(memoGrowth).c_str(),
                SignedBytes(excess).c_str());

    const bool windowsFlat = last.sample.windows == first.sample.windows;
    const bool guiFlat = last.sample.gdiObjects <= first.sample.gdiObjects &&
                         last.sample.userObjects <= first.sample.userObjects;
    std::printf("  windows %d -> %d, GDI objects %lu -> %lu, USER objects %lu -> %lu%s\n", first.sample.windows,
                last.sample.windows, first.sample.gdiObjects, last.sample.gdiObjects, first.sample.userObjects,
                last.sample.userObjects,
                first.sample.gdiObjects == 0 ? " (the system reports no GUI object counts)" : "");
    const bool met = excess <= kGoalExcessBytes && windowsFlat && guiFlat;
    std::printf("  %s: growth beyond the memo's text %s (goal <= %s), windows and GUI objects not growing: %s\n",
                measurement_, SignedBytes(excess).c_str(), FormatBytes(kGoalExcessBytes).c_str(),
                met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
