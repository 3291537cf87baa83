/*
 * Words a series' fades as report text. FiguresFor reduces the fades of one state to StateFigures,
 * StateBlock and ComparisonLine turn such figures into lines, and SeriesReport decides which of
 * these appear and in what order. Times stay whole microseconds until RoundedQuotient scales them
 * to the last digit shown, so no floating point is involved.
 */
#include "timing/SeriesReport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/DecimalText.h"
#include "timing/FixedDecimalText.h"
#include "timing/SeriesStatistics.h"

namespace timing {
namespace {

// A stall is put in terms of the buffer period of a low-latency audio stream, the figure a reader who asks
// "would this window's thread keep up?" tends to think in.
constexpr std::int64_t kBufferSamples = 128;
constexpr std::int64_t kSampleRateHertz = 48000;

struct StateFigures {
    FadeSummary summary;
    std::int64_t slowestStepMicroseconds = 0;
};

// Half up; both operands are non-negative.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    // Adds half the denominator before dividing, with everything doubled so that an odd
    // denominator's half stays whole: 2500 over 1000 gives 6000 / 2000 = 3, 2499 gives 5998 / 2000
    // = 2.
    return (2 * numerator + denominator) / (2 * denominator);
}

std::wstring CountText(std::int64_t count) { return platform::DecimalDigits(static_cast<std::uint64_t>(count)); }

std::wstring FadesText(std::int64_t count) { return CountText(count) + (count == 1 ? L" fade" : L" fades"); }

std::wstring RoundedSecondsText(std::int64_t microseconds, std::wstring_view decimalSymbol) {
    // Microseconds become whole milliseconds, printed with three decimals: 1234567 becomes 1235,
    // shown as 1.235 with a point as the symbol.
    return FixedDecimalText(RoundedQuotient(microseconds, 1000), 3, decimalSymbol) + L" s";
}

// A state none of the fades ran under yields a count of 0, which SeriesReport relies on to tell
// that there is no second state.
StateFigures FiguresFor(std::span<const FadeRecord> fades, bool compositionOn) {
    std::vector<std::int64_t> fadeMicroseconds;
    std::int64_t slowestStep = 0;
    for (const FadeRecord& fade : fades) {
        if (fade.compositionOn != compositionOn) continue;
        fadeMicroseconds.push_back(FadeMicroseconds(fade));
        slowestStep = std::max(slowestStep, SlowestStepMicroseconds(fade));
    }
    return {SummariseFadeTimes(std::move(fadeMicroseconds)), slowestStep};
}

std::wstring StateBlock(bool compositionOn, const StateFigures& figures, std::wstring_view decimalSymbol) {
    const FadeSummary& summary = figures.summary;
    // Multiplies first and divides once, because a period of 128 / 48000 s is no whole number of
    // microseconds. A step of 8000 microseconds gives 3840000000 / 128000000 = 30 tenths, shown as
    // 3.0 periods.
    const std::int64_t bufferPeriodTenths =
        RoundedQuotient(figures.slowestStepMicroseconds * 10 * kSampleRateHertz, kBufferSamples * 1'000'000);
    return L"Series of " + FadesText(summary.count) +
           (compositionOn ? L", Aero Glass ENABLED:\r\n" : L", Aero Glass NOT enabled:\r\n") +
           L"* fade median " + RoundedSecondsText(summary.median, decimalSymbol) +
           L", min " + RoundedSecondsText(summary.minimum, decimalSymbol) +
           L", 95th percentile " + RoundedSecondsText(summary.percentile95, decimalSymbol) +
           L", max " + RoundedSecondsText(summary.maximum, decimalSymbol) + L"\r\n" +
           L"* slowest step " + FixedDecimalText(figures.slowestStepMicroseconds, 3, decimalSymbol) +
           L" ms: the window's thread was held for " + FixedDecimalText(bufferPeriodTenths, 1, decimalSymbol) +
           L" buffer periods (128 samples at 48 kHz)\r\n";
}

// No ratio can be given against a median of zero, so then there is no line.
std::wstring ComparisonLine(std::int64_t offMedian, std::int64_t onMedian, std::wstring_view decimalSymbol) {
    if (onMedian <= 0) return {};
    // Compares the medians themselves, not the rounded ratio: 1000000 against 1000400 prints 1.000
    // and still says off was faster.
    const std::wstring_view verdict = offMedian < onMedian   ? L"off was faster"
                                      : offMedian > onMedian ? L"on was faster"
                                                             : L"neither was faster";
    return L"* Aero Glass off/on: median ratio " +
           FixedDecimalText(RoundedQuotient(offMedian * 1000, onMedian), 3, decimalSymbol) + L", " +
           std::wstring(verdict) + L"\r\n";
}

}  // namespace

std::wstring SeriesReport(std::span<const FadeRecord> fades, int plannedFades, std::wstring_view decimalSymbol) {
    std::wstring report;
    if (std::ssize(fades) < plannedFades) {
        report += L"Series stopped after " + CountText(std::ssize(fades)) + L" of " + FadesText(plannedFades) +
                  L"\r\n";
    }
    // Past this point front() needs at least one fade; a series stopped before its first keeps
    // just the line above.
    if (fades.empty()) return report;
    const bool firstState = fades.front().compositionOn;
    const StateFigures first = FiguresFor(fades, firstState);
    report += StateBlock(firstState, first, decimalSymbol);
    const StateFigures second = FiguresFor(fades, !firstState);
    if (second.summary.count == 0) return report;
    report += StateBlock(!firstState, second, decimalSymbol);
    // The blocks follow run order, but the ratio is off over on whichever state ran first.
    const FadeSummary& off = firstState ? second.summary : first.summary;
    const FadeSummary& on = firstState ? first.summary : second.summary;
    return report + ComparisonLine(off.median, on.median, decimalSymbol);
}

}  // namespace timing
