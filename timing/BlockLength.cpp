/*
 * Weighs long blocks of fades, which spread the switching time over more fades, against short
 * ones, which cost less time per unit. A unit is four blocks signed +, -, -, +, and the length
 * chosen is the one with the smallest product of the unit's contrast variance and its duration.
 * The share of time spent switching is worked out apart from that, from the same costs.
 */
#include "timing/BlockLength.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace timing {
namespace {

constexpr double kSwitchesPerUnit = 2.5;

double Correlation(int lag, double neighbourCorrelation) {
    if (lag == 0) return 1;
    return neighbourCorrelation * std::pow(kWanderPersistence, lag - 1);
}

}  // namespace

// With no correlation only the terms of lag 0 count: length 3 gives 12 / 6² = 1/3.
double UnitContrastVariance(int blockLength, double neighbourCorrelation) {
    std::vector<int> weights;
    for (const int sign : {1, -1, -1, 1}) weights.insert(weights.end(), static_cast<std::size_t>(blockLength), sign);
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        for (std::size_t j = 0; j < weights.size(); ++j) {
            const int lag = std::abs(static_cast<int>(i) - static_cast<int>(j));
            sum += weights[i] * weights[j] * Correlation(lag, neighbourCorrelation);
        }
    }
    const double perState = 2.0 * blockLength;
    return sum / (perState * perState);
}

double UnitSeconds(int blockLength, const BlockCosts& costs) {
    return 4 * blockLength * costs.fadeSeconds + kSwitchesPerUnit * costs.switchSeconds;
}

int ChooseBlockLength(const BlockCosts& costs, double neighbourCorrelation) {
    int best = 1;
    double bestCost = UnitContrastVariance(1, neighbourCorrelation) * UnitSeconds(1, costs);
    for (int length = 2; length <= kLongestBlock; ++length) {
        // Running n independent units divides the variance by n and multiplies the time by n, so
        // the product ranks lengths without knowing n.
        const double cost = UnitContrastVariance(length, neighbourCorrelation) * UnitSeconds(length, costs);
        // A tie keeps the shorter block.
        if (cost < bestCost) {
            best = length;
            bestCost = cost;
        }
    }
    return best;
}

double SwitchingShare(int fadesPerState, int blockLength, const BlockCosts& costs) {
    // Rounds up to whole units: 10 fades per state at length 3 give 15 / 6 = 2.
    const int units = (fadesPerState + 2 * blockLength - 1) / (2 * blockLength);
    const double switching = (kSwitchesPerUnit * units + 2) * costs.switchSeconds;
    const double fading = (2 * fadesPerState + 1) * costs.fadeSeconds;
    return switching / (switching + fading);
}

}  // namespace timing
