/*
 * Builds the text of a fade series' report from its finished analysis and the plan it ran under.
 * SeriesReport joins the pieces in order: how the series ended, a block per composition state, the
 * off/on comparison, then the spoilt fades and the closing notes. The pieces bring their own line
 * ends, and an optional one is an empty string when it has nothing to say, so they are joined
 * without separators. Nothing is kept between calls; the caller's decimal symbol is handed down to
 * the number formatting.
 */
#include "reports/SeriesReport.h"

#include <cstdint>

#include "platform/DecimalText.h"
#include "reports/AudioText.h"
#include "reports/BufferPeriod.h"
#include "reports/ComparisonVerdict.h"
#include "reports/DriftText.h"
#include "reports/FixedDecimalText.h"
#include "reports/StoppingText.h"

namespace reports {
namespace {

// Half up; both operands are non-negative.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    // Doubling both sides adds half a denominator without leaving integers: 1500 over 1000 gives
    // 4000 / 2000 = 2, and 1499 gives 3998 / 2000 = 1.
    return (2 * numerator + denominator) / (2 * denominator);
}

// The cast needs a count of zero or more; a negative one would come out as a huge number.
std::wstring CountText(std::int64_t count) { return platform::DecimalDigits(static_cast<std::uint64_t>(count)); }

std::wstring FadesText(std::int64_t count) { return CountText(count) + (count == 1 ? L" fade" : L" fades"); }

// Rounds to whole milliseconds, then shows them as seconds with three decimals: 1234567
// microseconds become 1235, shown as 1.235 s.
std::wstring RoundedSecondsText(std::int64_t microseconds, std::wstring_view decimalSymbol) {
    return FixedDecimalText(RoundedQuotient(microseconds, 1000), 3, decimalSymbol) + L" s";
}

std::wstring MedianIntervalText(const std::optional<timing::FadeTimeInterval>& interval,
                                std::wstring_view decimalSymbol) {
    // Fewer than 100 fades, or fades that wander too much for the ones there are.
    if (!interval) return L" (no 95 % interval: too few fades to see past the slow ups and downs of the machine)";
    return L" (95 % interval " + RoundedSecondsText(interval->lower, decimalSymbol) + L" to " +
           RoundedSecondsText(interval->upper, decimalSymbol) + L")";
}

std::wstring StateHeading(const timing::StateAnalysis& state) {
    std::wstring heading = L"Series of " + FadesText(state.summary.count) +
                           (state.compositionOn ? L", Aero Glass ENABLED" : L", Aero Glass NOT enabled");
    // Left out of the heading at zero, so a series without such fades doesn't mention switches.
    if (state.settlingFadesLeftOut > 0) {
        heading += L", not counting the " + FadesText(state.settlingFadesLeftOut) + L" right after a switch";
    }
    return heading + L":\r\n";
}

std::wstring StateBlock(const timing::StateAnalysis& state, timing::AudioBufferSetting buffer,
                        std::wstring_view decimalSymbol) {
    const timing::FadeSummary& summary = state.summary;
    // Empty when the state has no audio result, so the drift line then follows the step line
    // directly.
    const std::wstring audio = state.audio ? L"* " + AudioLine(*state.audio, decimalSymbol) + L"\r\n" : L"";
    // Step times are microseconds printed with three decimals, which makes them milliseconds
    // without rounding: 16667 reads 16.667 ms. Nothing is added after DriftLine, so the block's
    // last line end has to come from there.
    return StateHeading(state) + L"* fade median " + RoundedSecondsText(summary.median, decimalSymbol) +
           MedianIntervalText(state.medianInterval, decimalSymbol) +
           L", min " + RoundedSecondsText(summary.minimum, decimalSymbol) +
           L", 95th percentile " + RoundedSecondsText(summary.percentile95, decimalSymbol) +
           L", max " + RoundedSecondsText(summary.maximum, decimalSymbol) + L"\r\n" +
           L"* slowest step " + FixedDecimalText(state.slowestStepMicroseconds, 3, decimalSymbol) +
           L" ms: the window's thread was held for " +
           FixedDecimalText(TenthsOfBufferPeriods(state.slowestStepMicroseconds, buffer), 1, decimalSymbol) +
           L" buffer periods (" + BufferPeriodText(buffer, decimalSymbol) + L")\r\n" +
           L"* steps over one buffer period: " + CountText(state.stepsOverBufferPeriod) + L" of " +
           CountText(state.steps) + L" held the window's thread past " +
           FixedDecimalText(BufferPeriodRoundedMicroseconds(buffer), 3, decimalSymbol) +
           L" ms; 99th percentile step " + FixedDecimalText(state.percentile99StepMicroseconds, 3, decimalSymbol) +
           L" ms\r\n" + audio + DriftLine(state.drift, decimalSymbol);
}

std::wstring ComparisonLines(const timing::SeriesAnalysis& analysis, std::wstring_view decimalSymbol) {
    // Read without a check: the caller must have made sure that the comparison is there.
    const timing::OffOnComparison& comparison = *analysis.comparison;
    std::wstring lines = L"* " + ComparisonLine(comparison, decimalSymbol) + L"\r\n";
    if (analysis.audioComparison) {
        lines += L"* " + AudioComparisonVerdict(*analysis.audioComparison, decimalSymbol) + L"\r\n";
    }
    if (comparison.unitsLeftOut > 0) {
        lines += L"* " + UnitsLeftOutText(comparison.unitsLeftOut) + L"\r\n";
    }
    return lines;
}

std::wstring FirstLine(std::int64_t counted, const SeriesReportPlan& plan, std::wstring_view decimalSymbol) {
    // Shared by the three early endings below, which are tested in order of precedence: an error
    // hides the session's end, and both hide a mere shortfall of fades.
    const std::wstring stoppedAfter =
        L"Series stopped after " + CountText(counted) + L" of " + FadesText(plan.plannedFades);
    // An error may come after the last fade, while composition is put back: the series still did not end well.
    if (plan.error) return stoppedAfter + L": " + *plan.error + L"\r\n";
    if (plan.sessionEnding) return stoppedAfter + L": Windows is ending the session\r\n";
    if (counted < plan.plannedFades) {
        std::wstring line = stoppedAfter;
        // The reason is added only when the rule stopped the series; otherwise the line gives just
        // the counts.
        if (plan.stoppedWhenKnown && plan.withinPercent) line += L": " + KnownWithinText(*plan.withinPercent, decimalSymbol);
        return line + L"\r\n";
    }
    // A full run with no precision asked for gets no first line at all.
    if (!plan.withinPercent) return {};
    // Known with the last fade asked for is still known: the user asked to hear why the series ended.
    const std::wstring why =
        plan.stoppedWhenKnown
            ? L": " + KnownWithinText(*plan.withinPercent, decimalSymbol)
            : L" " + NotKnownWithinText(*plan.withinPercent, plan.judgedRelativeHalfWidth, plan.compare,
                                        decimalSymbol);
    return L"Series ran all " + FadesText(plan.plannedFades) + why + L"\r\n";
}

std::wstring SpoiltLine(int spoilt) {
    if (spoilt == 0) return {};
    // Verb and pronoun follow the count as the noun does: "1 fade was ... during it", "2 fades
    // were ... during them".
    return L"* " + FadesText(spoilt) + (spoilt == 1 ? L" was" : L" were") +
           L" not counted: composition changed on its own during " + (spoilt == 1 ? L"it" : L"them") + L"\r\n";
}

}  // namespace

std::wstring SeriesReport(const timing::SeriesAnalysis& analysis, const SeriesReportPlan& plan,
                          std::wstring_view decimalSymbol) {
    // The count comes from the fades analysed, not from the plan, so the first line can tell a
    // shortfall.
    std::wstring report = FirstLine(std::ssize(analysis.countedFades), plan, decimalSymbol);
    // With no state analysed, only the first line, the spoilt fades and the notes can appear.
    if (!analysis.states.empty()) {
        if (plan.warmUp) report += L"Fades counted after one warm-up fade\r\n";
        if (plan.idleAudio.probed) {
            // AnalyseAudio is handed a series of fades, so the single idle probe goes in as an
            // array of one.
            const timing::AudioFade idle[] = {plan.idleAudio};
            report += L"With nothing fading, the " + AudioLine(timing::AnalyseAudio(idle), decimalSymbol) + L"\r\n";
        }
        for (const timing::StateAnalysis& state : analysis.states) {
            report += StateBlock(state, plan.buffer, decimalSymbol);
        }
        // Needs both states and a comparison; this check is what lets ComparisonLines dereference
        // it.
        if (analysis.states.size() > 1 && analysis.comparison) report += ComparisonLines(analysis, decimalSymbol);
    }
    report += SpoiltLine(plan.spoiltFades);
    // Notes are passed without a line end, which is added here.
    for (const std::wstring& note : plan.endNotes) report += note + L"\r\n";
    return report;
}

}  // namespace reports
