/*
 * Cuts a series into runs of one unit number, keeps those with the full four-block pattern and
 * reduces each to a difference of median log times. The settling test looks at all complete units
 * together before any contrast is worked, so one decision about first fades holds for the whole
 * series. The units are spans into the caller's fades, which must outlive them.
 */
#include "timing/UnitContrasts.h"

#include <cmath>
#include <numeric>

#include "timing/Median.h"
#include "timing/StudentQuantile.h"

namespace timing {
namespace {

constexpr int kBlocksPerUnit = 4;

// The fades of one unit number that follow each other from `begin` on.
std::span<const FadeRecord> UnitAt(std::span<const FadeRecord> fades, std::size_t begin) {
    // `begin` must be a valid index; the span then holds at least one fade, which is what moves
    // the loop in CompleteUnits forward.
    std::size_t end = begin;
    while (end < fades.size() && fades[end].unit == fades[begin].unit) ++end;
    return fades.subspan(begin, end - begin);
}

bool IsComplete(std::span<const FadeRecord> unit) {
    if (unit.empty() || unit.size() % kBlocksPerUnit != 0) return false;
    const std::size_t length = unit.size() / kBlocksPerUnit;
    const bool first = unit.front().compositionOn;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const std::size_t block = i / length;
        // With 8 fades the block length is 2: fades 0, 1, 6 and 7 must have the first state, fades
        // 2 to 5 the other.
        const bool expected = block == 0 || block == 3 ? first : !first;
        // A time of 0 or less has no finite logarithm, so it rules out the whole unit.
        if (unit[i].compositionOn != expected || FadeMicroseconds(unit[i]) <= 0) return false;
    }
    return true;
}

double LogTime(const FadeRecord& fade) { return std::log(static_cast<double>(FadeMicroseconds(fade))); }

std::size_t BlockLength(std::span<const FadeRecord> unit) { return unit.size() / kBlocksPerUnit; }

// Positive when the off fades took longer. Medians of 200 and 100 microseconds give ln 200 - ln
// 100, about 0.69, whatever the unit of time.
double Contrast(std::span<const FadeRecord> unit, bool leaveOutFirstFades) {
    std::vector<double> off;
    std::vector<double> on;
    const std::size_t length = BlockLength(unit);
    for (std::size_t i = 0; i < unit.size(); ++i) {
        if (leaveOutFirstFades && i % length == 0) continue;
        (unit[i].compositionOn ? on : off).push_back(LogTime(unit[i]));
    }
    return Median(off) - Median(on);
}

// A first fade after a switch against the mean of the rest of its block, for every such block.
std::vector<double> SettlingDifferences(const std::vector<std::span<const FadeRecord>>& units) {
    std::vector<double> differences;
    for (const std::span<const FadeRecord> unit : units) {
        const std::size_t length = BlockLength(unit);
        // A block of one fade has no rest to compare with, and the mean below would divide by 0.
        if (length < 2) continue;
        for (std::size_t begin = 0; begin < unit.size(); begin += length) {
            if (!unit[begin].firstAfterSwitch) continue;
            double rest = 0.0;
            for (std::size_t i = begin + 1; i < begin + length; ++i) rest += LogTime(unit[i]);
            differences.push_back(LogTime(unit[begin]) - rest / static_cast<double>(length - 1));
        }
    }
    return differences;
}

// Needs at least two values because of the division by count - 1. When all values are equal the
// standard error is 0, so any mean other than 0 counts as different.
bool MeanDiffersFromZero(const std::vector<double>& values) {
    const auto count = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / count;
    double squares = 0.0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    const double standardError = std::sqrt(squares / (count - 1) / count);
    return std::abs(mean) > StudentQuantile95(static_cast<int>(values.size()) - 1) * standardError;
}

}  // namespace

std::vector<std::span<const FadeRecord>> CompleteUnits(std::span<const FadeRecord> fadesInRunOrder) {
    std::vector<std::span<const FadeRecord>> units;
    for (std::size_t begin = 0; begin < fadesInRunOrder.size();) {
        const std::span<const FadeRecord> unit = UnitAt(fadesInRunOrder, begin);
        // Fades numbered 0 belong to no unit, even if their states happen to form the pattern.
        if (unit.front().unit != 0 && IsComplete(unit)) units.push_back(unit);
        begin += unit.size();
    }
    return units;
}

bool EndsAtUnitBoundary(std::span<const FadeRecord> fadesInRunOrder) {
    if (fadesInRunOrder.empty() || fadesInRunOrder.back().unit == 0) return false;
    // Walks back over the last unit only, so the rest of the series is not examined.
    std::size_t begin = fadesInRunOrder.size() - 1;
    while (begin > 0 && fadesInRunOrder[begin - 1].unit == fadesInRunOrder.back().unit) --begin;
    return IsComplete(fadesInRunOrder.subspan(begin));
}

UnitContrasts ContrastsOfUnits(std::span<const FadeRecord> fadesInRunOrder) {
    const std::vector<std::span<const FadeRecord>> units = CompleteUnits(fadesInRunOrder);
    const std::vector<double> settling = SettlingDifferences(units);
    UnitContrasts result;
    // The count is tested first, so the t test is not reached with too few values for its
    // divisions.
    result.firstFadesLeftOut = std::ssize(settling) >= kFewestSettlingPairs && MeanDiffersFromZero(settling);
    for (const std::span<const FadeRecord> unit : units) {
        result.contrasts.push_back(Contrast(unit, result.firstFadesLeftOut));
    }
    return result;
}

}  // namespace timing
