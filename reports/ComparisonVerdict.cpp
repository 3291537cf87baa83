/*
 * Puts a comparison of Aero Glass off against on into words, for fade times and for the audio
 * thread's lateness. Both verdicts take the same path: they stop early without a ratio, write it
 * through RatioWithInterval, stop again without an interval, and otherwise judge by whether the
 * interval leaves out 1. ComparisonLine adds to the fade verdict how the comparison ran.
 */
#include "reports/ComparisonVerdict.h"

#include <cmath>
#include <cstdint>

#include "platform/DecimalText.h"
#include "reports/FixedDecimalText.h"
#include "reports/PercentText.h"

namespace reports {
namespace {

// Gives the count of 10^-decimals units that FixedDecimalText takes, halves going away from zero:
// 0.654 with 2 decimals is 65.
std::int64_t Rounded(double ratio, int decimals) { return std::llround(ratio * std::pow(10.0, decimals)); }

// Enough decimals that an interval lying on one side of 1 does not seem to touch it.
int RatioDecimals(const timing::RatioInterval& interval) {
    // An upper end of 0.997 lies below 1 but rounds to 100 hundredths, so it gets three decimals.
    // An interval that holds 1 keeps two, as an end shown as 1.00 contradicts nothing there.
    const bool leavesOutOne = interval.upper < 1.0 || interval.lower > 1.0;
    const bool endShowsOne = Rounded(interval.upper, 2) == 100 || Rounded(interval.lower, 2) == 100;
    return leavesOutOne && endShowsOne ? 3 : 2;
}

std::wstring RatioFigure(double ratio, int decimals, std::wstring_view decimalSymbol) {
    return FixedDecimalText(Rounded(ratio, decimals), decimals, decimalSymbol);
}

std::wstring VerdictOf(const timing::RatioInterval& interval, double ratio, std::wstring_view decimalSymbol) {
    // The comparisons are strict, so an end of exactly 1 finds no difference. A ratio of 0.65
    // gives 35 % here, and one of 1.25 gives 1 - 1 / 1.25, 20 %, below.
    if (interval.upper < 1.0) return L"off was faster by " + PercentText(1.0 - ratio, decimalSymbol) + L" %";
    if (interval.lower > 1.0) return L"on was faster by " + PercentText(1.0 - 1.0 / ratio, decimalSymbol) + L" %";
    return L"no difference found";
}

// "0.65 times as long (95 % interval 0.61 to 0.72)", or without an interval the ratio alone; nothing without either.
std::wstring RatioWithInterval(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol) {
    // Chosen once, so that the ratio and both ends are written alike. The ratio is read without a
    // check: a caller must have returned already when there is none.
    const int decimals = comparison.interval ? RatioDecimals(*comparison.interval) : 2;
    std::wstring text = RatioFigure(*comparison.ratio, decimals, decimalSymbol) + L" times as long";
    if (!comparison.interval) return text;
    return text + L" (95 % interval " + RatioFigure(comparison.interval->lower, decimals, decimalSymbol) + L" to " +
           RatioFigure(comparison.interval->upper, decimals, decimalSymbol) + L")";
}

}  // namespace

std::wstring AudioComparisonVerdict(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol) {
    std::wstring text = L"audio thread off/on: ";
    if (!comparison.ratio) return text + L"too few units for a 95 % interval";
    text += L"worst lateness with Aero Glass off " + RatioWithInterval(comparison, decimalSymbol);
    if (!comparison.interval) return text + L": too few units for a 95 % interval";
    // An interval wholly below 1 means less lateness with off, so on is the state named as later.
    if (comparison.interval->upper < 1.0) return text + L": the audio thread was later with Aero Glass on";
    if (comparison.interval->lower > 1.0) return text + L": the audio thread was later with Aero Glass off";
    return text + L": no difference found";
}

std::wstring ComparisonVerdict(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol) {
    std::wstring text = L"Aero Glass off/on: ";
    if (!comparison.ratio) return text + L"too few units for a 95 % interval";
    text += L"fades with Aero Glass off took " + RatioWithInterval(comparison, decimalSymbol);
    if (!comparison.interval) return text + L": too few units for a 95 % interval";
    return text + L": " + VerdictOf(*comparison.interval, *comparison.ratio, decimalSymbol);
}

std::wstring ComparisonLine(const timing::OffOnComparison& comparison, std::wstring_view decimalSymbol) {
    std::wstring line = ComparisonVerdict(comparison, decimalSymbol) + L" (" +
                        platform::DecimalDigits(comparison.units) + (comparison.units == 1 ? L" unit" : L" units");
    // Fades of no comparison's unit carry no block length.
    if (comparison.blockLength > 0) {
        line += L" of blocks of " + platform::DecimalDigits(comparison.blockLength) +
                (comparison.blockLength == 1 ? L" fade" : L" fades");
    }
    return line + L" in random order, seed " + platform::DecimalDigits(comparison.seed) + L")";
}

std::wstring UnitsLeftOutText(int units) {
    return platform::DecimalDigits(units) +
           (units == 1 ? L" unit was too short to compare and is not in the ratio"
                       : L" units were too short to compare and are not in the ratio");
}

}  // namespace reports
