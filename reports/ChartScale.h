#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace reports {

struct AxisTick {
    double value = 0.0;
    std::wstring label;
};

// An axis from 0 to `top`, with a tick at every multiple of its step up to and including `top`.
struct AxisScale {
    double top = 1.0;
    std::vector<AxisTick> ticks;
};

// Steps are 1, 2 or 5 × 10^k: the smallest such step that covers `maximum` in at most `maxIntervals`
// intervals, with `top` the first multiple of it that reaches `maximum`. Timings never go below zero, so
// the axis starts there; a maximum of zero or less gives the axis 0..1 so that it still has a length.
AxisScale NiceScale(double maximum, int maxIntervals, std::wstring_view decimalSymbol);

}  // namespace reports
