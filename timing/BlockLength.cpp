/*
 * Picks how many fades run between composition switches by weighing the interval's squared width
 * against running time. ChooseBlockLength multiplies the two for each candidate length, from the
 * unit variance and the duration worked out here.
 */
#include "timing/BlockLength.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "timing/OffOnComparison.h"
#include "timing/StudentQuantile.h"

namespace timing {
namespace {

constexpr double kSwitchesPerUnit = 2.5;

double Correlation(int lag, double neighbourCorrelation) {
    if (lag == 0) return 1;
    return neighbourCorrelation * std::pow(kWanderPersistence, lag - 1);
}

}  // namespace

bool SwitchNeedsSettling(const BlockCosts& costs) {
    // The second test matters when both costs are 0, where the share alone would be met.
    return costs.switchSeconds >= kSettlingSwitchShare * costs.fadeSeconds && costs.switchSeconds > 0;
}

// For blocks of one and correlation 0.2 the weighted sum is 4 - 0.4 - 0.72 + 0.324 = 3.204, and
// over 2 squared that is 0.801, against 1 for independent fades.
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

int CompleteUnitsFor(int fadesPerState, int blockLength) { return fadesPerState / (2 * blockLength); }

double ComparisonSeconds(int fadesPerState, int blockLength, const BlockCosts& costs, bool settling) {
    // Rounded up, as a partial last unit switches too: 10 fades a state in blocks of 2 make 3
    // units here but 2 complete ones.
    const int units = (fadesPerState + 2 * blockLength - 1) / (2 * blockLength);
    const double switches = kSwitchesPerUnit * units;
    return 2.0 * fadesPerState * costs.fadeSeconds +
           switches * (costs.switchSeconds + (settling ? costs.fadeSeconds : 0.0));
}

int ChooseBlockLength(int fadesPerState, const BlockCosts& costs, bool settling, double neighbourCorrelation) {
    const int fewestUnits = CompleteUnitsFor(fadesPerState, 1) >= kUnitsAimedAt ? kUnitsAimedAt
                                                                                 : kFewestUnitsForInterval;
    int best = 1;
    double bestCost = 0;
    for (int length = 1; length <= kLongestBlock; ++length) {
        const int units = CompleteUnitsFor(fadesPerState, length);
        // Longer blocks never leave more units, so no later length can qualify.
        if (units < fewestUnits) break;
        const double quantile = StudentQuantile95(units - 1);
        const double cost = quantile * quantile * UnitContrastVariance(length, neighbourCorrelation) / units *
                            ComparisonSeconds(fadesPerState, length, costs, settling);
        // Length 1 sets the first cost to beat; the 0 bestCost starts with could not be undercut.
        if (length == 1 || cost < bestCost) {
            best = length;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace timing
