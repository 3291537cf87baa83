#include "reports/SeriesReport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/DecimalText.h"
#include "reports/BufferPeriod.h"
#include "reports/ComparisonVerdict.h"
#include "reports/DriftText.h"
#include "reports/FixedDecimalText.h"
#include "reports/StoppingText.h"
#include "timing/Drift.h"
#include "timing/OffOnComparison.h"
#include "timing/SeriesIntervals.h"
#include "timing/SeriesStatistics.h"
#include "timing/StoppingRule.h"

namespace reports {
namespace {

struct StateFigures {
    std::vector<std::int64_t> fadeMicroseconds;  // in run order
    timing::FadeSummary summary;
    std::optional<timing::FadeTimeInterval> medianInterval;
    std::optional<timing::DriftTest> drift;
    std::int64_t slowestStepMicroseconds = 0;
    std::int64_t stepsOverBufferPeriod = 0;
    std::int64_t steps = 0;
    std::int64_t percentile99StepMicroseconds = 0;
};

// Half up; both operands are non-negative.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

std::wstring CountText(std::int64_t count) { return platform::DecimalDigits(static_cast<std::uint64_t>(count)); }

std::wstring FadesText(std::int64_t count) { return CountText(count) + (count == 1 ? L" fade" : L" fades"); }

std::wstring RoundedSecondsText(std::int64_t microseconds, std::wstring_view decimalSymbol) {
    return FixedDecimalText(RoundedQuotient(microseconds, 1000), 3, decimalSymbol) + L" s";
}

StateFigures FiguresFor(std::span<const timing::FadeRecord> fades, bool compositionOn) {
    StateFigures figures;
    figures.fadeMicroseconds = timing::FadeTimesUnder(fades, compositionOn);
    std::vector<std::int64_t> stepMicroseconds;
    stepMicroseconds.reserve(figures.fadeMicroseconds.size() * timing::kFadeSteps);
    for (const timing::FadeRecord& fade : fades) {
        if (fade.compositionOn != compositionOn) continue;
        for (int step = 0; step < timing::kFadeSteps; ++step)
            stepMicroseconds.push_back(timing::StepMicroseconds(fade, step));
    }
    figures.summary = timing::SummariseFadeTimes(figures.fadeMicroseconds);
    figures.medianInterval = timing::SeriesMedianInterval(fades, compositionOn);
    figures.drift = timing::DriftAlongRunOrder(figures.fadeMicroseconds);
    figures.steps = std::ssize(stepMicroseconds);
    figures.slowestStepMicroseconds = stepMicroseconds.empty() ? 0 : *std::ranges::max_element(stepMicroseconds);
    figures.stepsOverBufferPeriod = std::ranges::count_if(stepMicroseconds, LongerThanBufferPeriod);
    figures.percentile99StepMicroseconds = timing::NearestRankPercentile(std::move(stepMicroseconds), 99);
    return figures;
}

std::wstring MedianIntervalText(const std::optional<timing::FadeTimeInterval>& interval,
                                std::wstring_view decimalSymbol) {
    // Fewer than 100 fades, or fades that wander too much for the ones there are.
    if (!interval) return L" (no 95 % interval: too few fades to see past the slow ups and downs of the machine)";
    return L" (95 % interval " + RoundedSecondsText(interval->lower, decimalSymbol) + L" to " +
           RoundedSecondsText(interval->upper, decimalSymbol) + L")";
}

std::wstring StateBlock(bool compositionOn, const StateFigures& figures, std::wstring_view decimalSymbol) {
    const timing::FadeSummary& summary = figures.summary;
    const std::int64_t bufferPeriodTenths =
        RoundedQuotient(figures.slowestStepMicroseconds * 10 * kSampleRateHertz, kBufferSamples * 1'000'000);
    return L"Series of " + FadesText(summary.count) +
           (compositionOn ? L", Aero Glass ENABLED:\r\n" : L", Aero Glass NOT enabled:\r\n") +
           L"* fade median " + RoundedSecondsText(summary.median, decimalSymbol) +
           MedianIntervalText(figures.medianInterval, decimalSymbol) +
           L", min " + RoundedSecondsText(summary.minimum, decimalSymbol) +
           L", 95th percentile " + RoundedSecondsText(summary.percentile95, decimalSymbol) +
           L", max " + RoundedSecondsText(summary.maximum, decimalSymbol) + L"\r\n" +
           L"* slowest step " + FixedDecimalText(figures.slowestStepMicroseconds, 3, decimalSymbol) +
           L" ms: the window's thread was held for " + FixedDecimalText(bufferPeriodTenths, 1, decimalSymbol) +
           L" buffer periods (" + std::wstring(kBufferPeriodText) + L")\r\n" +
           L"* steps over one buffer period: " + CountText(figures.stepsOverBufferPeriod) + L" of " +
           CountText(figures.steps) + L" held the window's thread past " +
           FixedDecimalText(RoundedQuotient(kBufferSamples * 1'000'000, kSampleRateHertz), 3, decimalSymbol) +
           L" ms; 99th percentile step " + FixedDecimalText(figures.percentile99StepMicroseconds, 3, decimalSymbol) +
           L" ms\r\n" + DriftLine(figures.drift, decimalSymbol);
}

std::wstring ComparisonLines(std::span<const timing::FadeRecord> fades, std::wstring_view decimalSymbol) {
    const std::optional<timing::OffOnComparison> comparison = timing::CompareOffOn(fades);
    if (!comparison) return {};
    std::wstring lines = L"* " + ComparisonLine(*comparison, decimalSymbol) + L"\r\n";
    if (comparison->firstFadesLeftOut) lines += L"* " + std::wstring(kFirstFadesLeftOutText) + L"\r\n";
    return lines;
}

std::wstring FirstLine(std::span<const timing::FadeRecord> fades, const SeriesReportPlan& plan,
                       std::wstring_view decimalSymbol) {
    const std::int64_t count = std::ssize(fades);
    const std::wstring stoppedAfter =
        L"Series stopped after " + CountText(count) + L" of " + FadesText(plan.plannedFades);
    // An error may come after the last fade, while composition is put back: the series still did not end well.
    if (plan.error) return stoppedAfter + L": " + *plan.error + L"\r\n";
    if (count < plan.plannedFades) {
        std::wstring line = stoppedAfter;
        if (plan.stoppedWhenKnown && plan.withinPercent) line += L": " + KnownWithinText(*plan.withinPercent, decimalSymbol);
        return line + L"\r\n";
    }
    if (!plan.withinPercent) return {};
    // Known with the last fade asked for is still known: the user asked to hear why the series ended.
    const std::wstring why =
        plan.stoppedWhenKnown
            ? L": " + KnownWithinText(*plan.withinPercent, decimalSymbol)
            : L" " + NotKnownWithinText(*plan.withinPercent, timing::RelativeHalfWidth(fades, plan.compare),
                                        plan.compare, decimalSymbol);
    return L"Series ran all " + FadesText(plan.plannedFades) + why + L"\r\n";
}

}  // namespace

std::wstring SeriesReport(std::span<const timing::FadeRecord> fades, const SeriesReportPlan& plan,
                          std::wstring_view decimalSymbol) {
    std::wstring report = FirstLine(fades, plan, decimalSymbol);
    if (fades.empty()) return report;
    if (plan.warmUp) report += L"Fades counted after one warm-up fade\r\n";
    const bool firstState = fades.front().compositionOn;
    const StateFigures first = FiguresFor(fades, firstState);
    report += StateBlock(firstState, first, decimalSymbol);
    const StateFigures second = FiguresFor(fades, !firstState);
    if (second.summary.count == 0) return report;
    report += StateBlock(!firstState, second, decimalSymbol);
    return report + ComparisonLines(fades, decimalSymbol);
}

}  // namespace reports
