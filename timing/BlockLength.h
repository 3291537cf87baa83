#pragma once

namespace timing {

// Longer blocks switch composition less often but let more of the fades' wander into a unit's contrast.
inline constexpr int kLongestBlock = 5;
// A comparison aims at this many complete units wherever the count asked allows it with blocks of one: on fewer,
// the t quantile of the few degrees of freedom widens the interval more than a shorter run saves.
inline constexpr int kUnitsAimedAt = 6;
// How alike neighbouring fades are, as the block length is chosen before any counted fade has run.
inline constexpr double kNeighbourCorrelation = 0.2;
// How much of the wander one fade passes on to the next: it changes over seconds, slower than a block runs.
inline constexpr double kWanderPersistence = 0.9;
// A switch that takes at least this share of a fade's time is work the system does, redrawing the desktop, which
// may disturb the fade after it: each switch is then followed by a settling fade that is not counted.
inline constexpr double kSettlingSwitchShare = 0.25;

struct BlockCosts {
    double switchSeconds = 0;  // one switch: the call and the wait until the new state is read back
    double fadeSeconds = 0;    // one fade, with maximising and restoring the window
};

bool SwitchNeedsSettling(const BlockCosts& costs);

// The variance of one unit's off-on contrast, taken as the mean of its A fades less the mean of its B fades (the
// medians the program takes follow it within a constant factor), in units of one fade's variance, under this
// model: a fade's time is white noise plus a slow wander, an AR(1) that keeps kWanderPersistence of itself from
// one fade to the next, sized so that neighbouring fades correlate by `neighbourCorrelation` (fades k apart then
// by neighbourCorrelation * kWanderPersistence^(k-1)).
double UnitContrastVariance(int blockLength, double neighbourCorrelation);

// The complete units that fadesPerState fades a state give in blocks of blockLength.
int CompleteUnitsFor(int fadesPerState, int blockLength);

// What a comparison of fadesPerState fades a state takes: its fades, two switches a unit and on average half a
// switch into the next, whose order is drawn afresh, with a settling fade after each switch where asked.
double ComparisonSeconds(int fadesPerState, int blockLength, const BlockCosts& costs, bool settling);

// The block length from 1 to kLongestBlock for the count the user asked: the one whose interval, the t quantile
// of the units it leaves times the unit contrasts' spread over their root, squared, times the time the comparison
// takes, is least, so that a block length that halves the time may widen the interval by up to root two. Only
// lengths that leave kUnitsAimedAt units are weighed where blocks of one do, and where none leaves
// kFewestUnitsForInterval, blocks of one. The shorter wins a tie.
int ChooseBlockLength(int fadesPerState, const BlockCosts& costs, bool settling,
                      double neighbourCorrelation = kNeighbourCorrelation);

}  // namespace timing
