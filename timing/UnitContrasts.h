#pragma once
#include <span>
#include <vector>

#include "timing/FadeRecord.h"

namespace timing {

// A comparison runs in units of four blocks of L counted fades, A B B A or B A A B, L the comparison's block
// length that each fade carries. A unit is complete when its counted fades, consecutive and sharing one unit
// number, are exactly that: L of one state, 2L of the other, L of the first. The comparison's last unit, where
// the count asked leaves fewer fades than a whole unit, a unit cut short by a stop, and one holding a fade of no
// time are left out, so that every contrast has the same make-up.
// Each complete unit gives one contrast: the median of its off fades' log times (or other log figure) minus that of
// its on fades'.
// The two states' positions in a unit have the same middle, so a level and a drift linear within the unit
// cancel in the contrast whatever L is, and what wanders slower than a unit cancels nearly.
// The fades given are the counted ones: a fade that only let the desktop settle after a switch
// (FadeRecord::settling) belongs to no block, and the unit keeps its geometry without it.
// The log of a fade's time, what a comparison is after; another figure of each fade may be compared the same way.
double FadeLogTime(const FadeRecord& fade);
using FadeLogFigure = double (*)(const FadeRecord& fade);

struct UnitContrasts {
    std::vector<double> contrasts;  // one per complete unit, in run order
    int unitsLeftOut = 0;           // units with counted fades that were not complete
};

UnitContrasts ContrastsOfUnits(std::span<const FadeRecord> countedFadesInRunOrder, FadeLogFigure figure = FadeLogTime);

// The counted fades of each complete unit, in run order, as spans into the fades given.
std::vector<std::span<const FadeRecord>> CompleteUnits(std::span<const FadeRecord> countedFadesInRunOrder);

// Whether the last counted fade given completes a unit: the only places where a comparison's interval may be
// looked at.
bool EndsAtUnitBoundary(std::span<const FadeRecord> countedFadesInRunOrder);

}  // namespace timing
