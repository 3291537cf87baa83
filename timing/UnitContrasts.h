#pragma once
#include <optional>
#include <span>
#include <vector>

#include "timing/FadeRecord.h"

namespace timing {

// A comparison runs in units of four blocks of L fades, A B B A or B A A B. A unit is complete when its fades,
// consecutive and sharing one unit number, are exactly that: L of one state, 2L of the other, L of the first;
// a series that stopped inside a unit leaves it incomplete, and a unit holding a fade of no time is not used.
// Each complete unit gives one contrast: the median of its off fades' log times minus that of its on fades'.
// The two states' positions in a unit have the same middle, so a level and a drift linear within the unit
// cancel in the contrast whatever L is, and what wanders slower than a unit cancels nearly.
//
// With blocks of more than one fade, the fade just after a switch may run slower or faster than the rest of its
// block while the machine settles. Each such first fade is set against the mean log time of the other fades of
// its block; when those differences have a mean other than 0 at 95 % (a t test, from kFewestSettlingPairs of
// them), the first fade of every block is left out of the contrasts, so the unit keeps its geometry.
inline constexpr int kFewestSettlingPairs = 6;

struct UnitContrasts {
    std::vector<double> contrasts;  // one per complete unit, in run order
    bool firstFadesLeftOut = false;
};

UnitContrasts ContrastsOfUnits(std::span<const FadeRecord> fadesInRunOrder);

// The fades of each complete unit, in run order, as spans into the fades given.
std::vector<std::span<const FadeRecord>> CompleteUnits(std::span<const FadeRecord> fadesInRunOrder);

// Whether the last fade given completes a unit: the only places where a comparison's interval may be looked at.
bool EndsAtUnitBoundary(std::span<const FadeRecord> fadesInRunOrder);

}  // namespace timing
