#pragma once

#include <vector>

#include "bench/ProcessMemory.h"

namespace bench {

// Memory samples of one process taken along a long run, with the length of the memo's text at each.
class MemorySeries {
public:
    MemorySeries(const char* measurement, const char* stepName);
    // Prints the sample as it is added.
    void Add(int steps, size_t memoChars, const MemorySample& sample);
    // Prints the first and last sample, the largest step and the growth beyond the memo's own text;
    // returns whether that growth, and the windows and GUI objects, stayed flat.
    bool Report() const;

private:
    struct Point {
        int steps;
        size_t memoChars;
        MemorySample sample;
    };
    const char* measurement_;
    const char* stepName_;
    std::vector<Point> points_;
};

}  // namespace bench
