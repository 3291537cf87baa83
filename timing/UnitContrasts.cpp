/*
 * Cuts a run of fades into stretches that share a unit number, checks each stretch for the full
 * four-block pattern and reduces the complete ones to a difference of medians. UnitAt finds a
 * stretch and IsComplete judges it; the public functions differ in whether they return the spans,
 * the contrasts or a verdict on the last stretch. The spans point into the caller's fades, which
 * must outlive them.
 */
#include "timing/UnitContrasts.h"

#include <cmath>

#include "timing/Median.h"

namespace timing {
namespace {

constexpr std::size_t kBlocksPerUnit = 4;

// The fades of one unit number that follow each other from `begin` on.
std::span<const FadeRecord> UnitAt(std::span<const FadeRecord> fades, std::size_t begin) {
    std::size_t end = begin;
    while (end < fades.size() && fades[end].unit == fades[begin].unit) ++end;
    return fades.subspan(begin, end - begin);
}

// With a block length of 2 a unit needs 8 fades: indices 0 and 1 are block 0, 2 to 5 are blocks 1
// and 2, and 6 and 7 are block 3, so the states must read A A B B B B A A.
bool IsComplete(std::span<const FadeRecord> unit) {
    if (unit.empty() || unit.front().unit == 0 || unit.front().blockLength < 1) return false;
    const auto length = static_cast<std::size_t>(unit.front().blockLength);
    if (unit.size() != kBlocksPerUnit * length) return false;
    const bool first = unit.front().compositionOn;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const std::size_t block = i / length;
        const bool expected = block == 0 || block == 3 ? first : !first;
        if (unit[i].compositionOn != expected || FadeMicroseconds(unit[i]) <= 0) return false;
    }
    return true;
}

// A complete unit holds 2L >= 2 fades of each state, so neither median is of nothing.
double Contrast(std::span<const FadeRecord> completeUnit, FadeLogFigure figure) {
    std::vector<double> off;
    std::vector<double> on;
    for (const FadeRecord& fade : completeUnit) (fade.compositionOn ? on : off).push_back(figure(fade));
    return Median(off) - Median(on);
}

}  // namespace

// Needs a time above zero, which IsComplete makes sure of for the fades of a unit.
double FadeLogTime(const FadeRecord& fade) { return std::log(static_cast<double>(FadeMicroseconds(fade))); }

std::vector<std::span<const FadeRecord>> CompleteUnits(std::span<const FadeRecord> countedFadesInRunOrder) {
    std::vector<std::span<const FadeRecord>> units;
    for (std::size_t begin = 0; begin < countedFadesInRunOrder.size();) {
        const std::span<const FadeRecord> unit = UnitAt(countedFadesInRunOrder, begin);
        if (IsComplete(unit)) units.push_back(unit);
        // A stretch holds at least the fade it begins with, so the loop moves on even past an
        // incomplete one.
        begin += unit.size();
    }
    return units;
}

// Walks back from the last fade to where its unit number begins, so earlier units are not looked
// at. With 7 of 8 fades in, the answer is still false.
bool EndsAtUnitBoundary(std::span<const FadeRecord> countedFadesInRunOrder) {
    if (countedFadesInRunOrder.empty()) return false;
    std::size_t begin = countedFadesInRunOrder.size() - 1;
    while (begin > 0 && countedFadesInRunOrder[begin - 1].unit == countedFadesInRunOrder.back().unit) --begin;
    return IsComplete(countedFadesInRunOrder.subspan(begin));
}

UnitContrasts ContrastsOfUnits(std::span<const FadeRecord> countedFadesInRunOrder, FadeLogFigure figure) {
    UnitContrasts result;
    for (std::size_t begin = 0; begin < countedFadesInRunOrder.size();) {
        const std::span<const FadeRecord> unit = UnitAt(countedFadesInRunOrder, begin);
        if (IsComplete(unit)) {
            // On log times this is the log of a ratio: off fades of 200 ms against on fades of 100
            // ms give ln 2, about 0.69.
            result.contrasts.push_back(Contrast(unit, figure));
        } else if (unit.front().unit != 0) {
            // Fades with unit number 0 belong to no unit, so they are passed over without being
            // counted as left out.
            ++result.unitsLeftOut;
        }
        begin += unit.size();
    }
    return result;
}

}  // namespace timing
