#include "reports/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/DecimalText.h"

namespace reports {
namespace {

struct NiceStep {
    std::int64_t mantissa;
    int exponent;
};

// Dividing by an exact power of ten rounds once, so 3 × 10^-1 comes out as the double nearest 0.3.
double ValueOf(std::int64_t mantissa, int exponent) {
    double power = 1.0;
    for (int i = 0; i < std::abs(exponent); ++i) power *= 10.0;
    return exponent < 0 ? static_cast<double>(mantissa) / power : static_cast<double>(mantissa) * power;
}

// A maximum that is a multiple of the step up to rounding (1.1 / 0.1 = 11.000000000000002) must not
// cost an extra interval.
std::int64_t IntervalsToReach(double maximum, NiceStep step) {
    const double ratio = maximum / ValueOf(step.mantissa, step.exponent);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(ratio * (1.0 - 1e-12))));
}

// log10 may land one decade off for values next to a power of ten, so the search starts a decade lower
// and walks up through 1, 2, 5 until the count fits.
NiceStep SmallestFittingStep(double maximum, int maxIntervals) {
    int exponent = static_cast<int>(std::floor(std::log10(maximum / maxIntervals))) - 1;
    for (;; ++exponent) {
        for (const std::int64_t mantissa : {1, 2, 5}) {
            const NiceStep step{mantissa, exponent};
            if (IntervalsToReach(maximum, step) <= maxIntervals) return step;
        }
    }
}

}  // namespace

AxisScale NiceScale(double maximum, int maxIntervals, std::wstring_view decimalSymbol) {
    if (!(maximum > 0.0)) maximum = 1.0;
    maxIntervals = std::max(1, maxIntervals);
    const NiceStep step = SmallestFittingStep(maximum, maxIntervals);
    const std::int64_t intervals = IntervalsToReach(maximum, step);
    AxisScale scale;
    for (std::int64_t i = 0; i <= intervals; ++i) {
        const std::int64_t mantissa = i * step.mantissa;
        scale.ticks.push_back({ValueOf(mantissa, step.exponent),
                               platform::DecimalText(static_cast<std::uint64_t>(mantissa), step.exponent,
                                                     decimalSymbol)});
    }
    scale.top = scale.ticks.back().value;
    return scale;
}

}  // namespace reports
