#pragma once

namespace timing {

// Longer blocks switch composition less often but let more of the fades' wander into a unit's contrast.
inline constexpr int kLongestBlock = 5;
// How alike neighbouring fades are, as the block length is chosen before any counted fade has run.
inline constexpr double kNeighbourCorrelation = 0.2;
// How much of the wander one fade passes on to the next: it changes over seconds, slower than a block runs.
inline constexpr double kWanderPersistence = 0.9;

struct BlockCosts {
    double switchSeconds = 0;  // one switch: the call and the wait until the new state is read back
    double fadeSeconds = 0;    // one fade, with maximising and restoring the window
};

// The variance of one unit's off-on contrast (the mean of its A fades less the mean of its B fades) in units of
// one fade's variance, under this model: a fade's time is white noise plus a slow wander, an AR(1) that keeps
// kWanderPersistence of itself from one fade to the next, sized so that neighbouring fades correlate by
// `neighbourCorrelation` (fades k apart then by neighbourCorrelation * kWanderPersistence^(k-1)).
double UnitContrastVariance(int blockLength, double neighbourCorrelation);

// What one unit of A B B A blocks costs: 4 * blockLength fades, the two switches inside it and, on average, half
// a switch into the next unit, whose order is drawn afresh.
double UnitSeconds(int blockLength, const BlockCosts& costs);

// The block length from 1 to kLongestBlock that gives the narrowest interval for a given time of the run: the
// one with the least UnitContrastVariance * UnitSeconds, taking units as independent. The shorter wins a tie.
int ChooseBlockLength(const BlockCosts& costs, double neighbourCorrelation = kNeighbourCorrelation);

// The share of a comparison's time that goes to switching: for fadesPerState fades a state in whole units, the
// switches above plus one before the warm-up fade and one putting composition back.
double SwitchingShare(int fadesPerState, int blockLength, const BlockCosts& costs);

}  // namespace timing
