/*
 * Checks the text that reports::SeriesReport makes of a series of fades. Each test makes up fade
 * records, has Analysed sum them up, and passes the result on with a plan, which tells how the
 * series was meant to run and how it ended, and a decimal symbol. The report has a fixed order:
 * how the series ended, the warm-up note, the idle audio line, a block for each composition state,
 * the off/on comparison, the closing notes. The tests compare the whole text, its first line, its
 * last lines, or stretches that may run over a line end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "host/timing/OnAllSlowerInUnits.h"
#include "host/timing/UnitFades.h"
#include "reports/BufferPeriod.h"
#include "reports/SeriesReport.h"
#include "timing/SeriesAnalysis.h"

namespace {

using testing_fades::FadeWithOneSlowStep;

// Names for the first argument of FadeWithOneSlowStep, the composition state: kOn fades are
// reported under "Aero Glass ENABLED", kOff fades under "NOT enabled".
constexpr bool kOn = true;
constexpr bool kOff = false;

// The buffer is fixed here for every test below. The default setting has a period of 128 / 48000 s
// = 2.6667 ms, which is the limit behind each "2.667 ms" and the divisor of each "buffer periods"
// figure: 9.000 / 2.6667 = 3.375 is printed as 3.4.
timing::SeriesAnalysis Analysed(std::span<const timing::FadeRecord> fades) {
    return timing::AnalyseSeries(fades, timing::AudioBufferSetting{});
}

// The 10 + 10 "on all slower" row of the old ratio table in units A B B A of single fades: too few fades for either
// median's interval. Neither state drifts. Each of the five
// units gives the contrast (log off1 + log off2) / 2 - (log on1 + log on2) / 2; in plain Python 3 their mean is
// -0.108; with statistics.stdev and t(0.975, 4) = 2.7764 from a printed table the ratio is 0.8977 (0.8912 to 0.9042),
// off faster by 1 - 0.8977 = 10.2 %, and the interval reaches 0.727 % of the ratio on the faster side.
constexpr const wchar_t* kOffFasterBlocks =
    L"Series of 10 fades, Aero Glass NOT enabled:\r\n"
    L"* fade median 0.036 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), "
    L"min 0.036 s, 95th percentile 0.037 s, max 0.037 s\r\n"
    L"* slowest step 11.470 ms: the window's thread was held for 4.3 buffer periods (128 samples at 48 kHz)\r\n"
    L"* steps over one buffer period: 10 of 2560 held the window's thread past 2.667 ms; 99th percentile step 0.100 ms\r\n"
    L"Series of 10 fades, Aero Glass ENABLED:\r\n"
    L"* fade median 0.040 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), "
    L"min 0.040 s, 95th percentile 0.041 s, max 0.041 s\r\n"
    L"* slowest step 15.400 ms: the window's thread was held for 5.8 buffer periods (128 samples at 48 kHz)\r\n"
    L"* steps over one buffer period: 10 of 2560 held the window's thread past 2.667 ms; 99th percentile step 0.100 ms\r\n"
    L"* Aero Glass off/on: fades with Aero Glass off took 0.90 times as long (95 % interval 0.89 to 0.90): off was "
    L"faster by 10.2 % (5 units of blocks of 1 fade in random order, seed 0)\r\n";

// Steps over 128 samples at 48 kHz are counted against all steps of the block; the 99th percentile step is of
// rank ceil(0.99 n) among them. With fewer than 100 fades there is no median interval, and with fewer than three
// complete units no ratio interval.
TEST(SeriesReportTest, OneBlockForEachCompositionStateInTheOrderTheyRan) {
    // FadeWithOneSlowStep(state, a, b) gives 255 steps of a microseconds and one of b: (kOn, 700,
    // 4812) lasts 255 * 700 + 4812 = 183312 us, the 0.183 s of many rows. The fade of 1100 and
    // 9000 lasts 289500 us and must read 0.290 s, which pins the rounding of a half. In a single
    // fade the 99th percentile has rank ceil(253.44) = 254, so the slow step at rank 256 shows as
    // the slowest step but not in the percentile.
    const struct {
        const char* name;
        // In the order they ran, which decides whose block comes first: the row with on first
        // expects ENABLED above NOT enabled. An empty list expects no block, just the line on how
        // the series stopped.
        std::vector<timing::FadeRecord> fades;
        // Fields a row does not name keep their defaults, and C++ wants the named ones in the
        // order of their declaration. plannedFades is set against the fades given: 1 of 20 expects
        // a "stopped after" line, 1 of 1 with no withinPercent expects none, and an error brings
        // the line even at 20 of 20.
        reports::SeriesReportPlan plan;
        const wchar_t* decimalSymbol;
        // A std::wstring and not a pointer, because several rows put their own first lines in
        // front of kOffFasterBlocks and the joined text must live as long as the row.
        std::wstring expected;
    } cases[] = {
        // 768 steps: 255 of 680, 700 and 1100 us each, then 2000, 4812 and 9000; rank 761 is 1100.
        {"three fades, half a millisecond rounds up",
         {FadeWithOneSlowStep(kOn, 700, 4812), FadeWithOneSlowStep(kOn, 680, 2000),
          FadeWithOneSlowStep(kOn, 1100, 9000)},
         {.plannedFades = 3}, L".",
         L"Series of 3 fades, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.175 s, 95th percentile 0.290 s, max 0.290 s\r\n"
         L"* slowest step 9.000 ms: the window's thread was held for 3.4 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 2 of 768 held the window's thread past 2.667 ms; 99th percentile step 1.100 ms\r\n"},
        {"one fade, decimal comma, a step of 2.667 ms is over the 2.6667 ms",
         {FadeWithOneSlowStep(kOff, 500, 2667)}, {.plannedFades = 1}, L",",
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0,130 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0,130 s, 95th percentile 0,130 s, max 0,130 s\r\n"
         L"* slowest step 2,667 ms: the window's thread was held for 1,0 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2,667 ms; 99th percentile step 0,500 ms\r\n"},
        {"steps of 2.666 ms are not",
         {FadeWithOneSlowStep(kOn, 2666, 2667)}, {.plannedFades = 1}, L".",
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.682 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.682 s, 95th percentile 0.682 s, max 0.682 s\r\n"
         L"* slowest step 2.667 ms: the window's thread was held for 1.0 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 2.666 ms\r\n"},
        {"compare, two fades each are too few for a verdict",
         {FadeWithOneSlowStep(kOff, 600, 3000), FadeWithOneSlowStep(kOn, 700, 4812),
          FadeWithOneSlowStep(kOff, 600, 3400), FadeWithOneSlowStep(kOn, 700, 4000)},
         {.plannedFades = 4, .compare = true}, L".",
         L"Series of 2 fades, Aero Glass NOT enabled:\r\n"
         L"* fade median 0.156 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.156 s, 95th percentile 0.156 s, max 0.156 s\r\n"
         L"* slowest step 3.400 ms: the window's thread was held for 1.3 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 2 of 512 held the window's thread past 2.667 ms; 99th percentile step 0.600 ms\r\n"
         L"Series of 2 fades, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 2 of 512 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"
         L"* Aero Glass off/on: too few units for a 95 % interval (0 units in random order, seed 0)\r\n"},
        {"compare, on first, decimal comma",
         {FadeWithOneSlowStep(kOn, 600, 3000), FadeWithOneSlowStep(kOff, 700, 4812)},
         {.plannedFades = 2, .compare = true}, L",",
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0,156 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0,156 s, 95th percentile 0,156 s, max 0,156 s\r\n"
         L"* slowest step 3,000 ms: the window's thread was held for 1,1 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2,667 ms; 99th percentile step 0,600 ms\r\n"
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0,183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0,183 s, 95th percentile 0,183 s, max 0,183 s\r\n"
         L"* slowest step 4,812 ms: the window's thread was held for 1,8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2,667 ms; 99th percentile step 0,700 ms\r\n"
         L"* Aero Glass off/on: too few units for a 95 % interval (0 units in random order, seed 0)\r\n"},
        {"compare against a fade of no time has no ratio either",
         {FadeWithOneSlowStep(kOff, 700, 4812), FadeWithOneSlowStep(kOn, 0, 0)},
         {.plannedFades = 2, .compare = true}, L".",
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.000 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.000 s, 95th percentile 0.000 s, max 0.000 s\r\n"
         L"* slowest step 0.000 ms: the window's thread was held for 0.0 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 0 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.000 ms\r\n"
         L"* Aero Glass off/on: too few units for a 95 % interval (0 units in random order, seed 0)\r\n"},
        {"compare with a verdict and drift", testing_fades::OnAllSlowerInUnits(), {.plannedFades = 20, .compare = true}, L".",
         kOffFasterBlocks},
        {"stopped early",
         {FadeWithOneSlowStep(kOn, 700, 4812)}, {.plannedFades = 20}, L".",
         L"Series stopped after 1 of 20 fades\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"},
        {"stopped before the first fade", {}, {.plannedFades = 5, .warmUp = true}, L".",
         L"Series stopped after 0 of 5 fades\r\n"},
        {"stopped as Windows ended the session", {FadeWithOneSlowStep(kOn, 700, 4812)},
         {.plannedFades = 20, .withinPercent = 2.0, .sessionEnding = true}, L".",
         L"Series stopped after 1 of 20 fades: Windows is ending the session\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"},
        {"ended by an error", {FadeWithOneSlowStep(kOn, 700, 4812)},
         {.plannedFades = 20, .error = L"SetLayeredWindowAttributes failed with error 87: Invalid parameter."}, L".",
         L"Series stopped after 1 of 20 fades: SetLayeredWindowAttributes failed with error 87: Invalid parameter.\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"},
        {"ended by an error before the first fade", {},
         {.plannedFades = 6, .compare = true, .warmUp = true, .withinPercent = 2.0, .error = L"out of memory"}, L".",
         L"Series stopped after 0 of 6 fades: out of memory\r\n"},
        {"ended by an error after its last fade, putting composition back", testing_fades::OnAllSlowerInUnits(),
         {.plannedFades = 20, .compare = true, .withinPercent = 2.0, .error = L"DwmEnableComposition failed"}, L".",
         std::wstring(L"Series stopped after 20 of 20 fades: DwmEnableComposition failed\r\n") + kOffFasterBlocks},
        {"after a warm-up fade",
         {FadeWithOneSlowStep(kOn, 700, 4812)}, {.plannedFades = 1, .warmUp = true}, L".",
         L"Fades counted after one warm-up fade\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s (no 95 % interval: too few fades to see past the slow ups and downs of the machine), min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* steps over one buffer period: 1 of 256 held the window's thread past 2.667 ms; 99th percentile step 0.700 ms\r\n"},
        {"stopped once the result was known", testing_fades::OnAllSlowerInUnits(),
         {.plannedFades = 40, .compare = true, .withinPercent = 2.0, .stoppedWhenKnown = true}, L".",
         std::wstring(L"Series stopped after 20 of 40 fades: the result was known within +/-2 %\r\n") +
             kOffFasterBlocks},
        {"stopped by the user before the result was known", testing_fades::OnAllSlowerInUnits(),
         {.plannedFades = 40, .compare = true, .withinPercent = 0.5}, L".",
         std::wstring(L"Series stopped after 20 of 40 fades\r\n") + kOffFasterBlocks},
        {"known with the last fade asked for", testing_fades::OnAllSlowerInUnits(),
         {.plannedFades = 20, .compare = true, .withinPercent = 2.0, .stoppedWhenKnown = true}, L".",
         std::wstring(L"Series ran all 20 fades: the result was known within +/-2 %\r\n") + kOffFasterBlocks},
        {"ran all its fades before the result was known", testing_fades::OnAllSlowerInUnits(),
         {.plannedFades = 20,
          .compare = true,
          .warmUp = true,
          .withinPercent = 0.5,
          .judgedRelativeHalfWidth = std::optional<double>(0.0123)},
         L".",
         // The width the rule judged, not the reported interval's 0.727 %.
         std::wstring(L"Series ran all 20 fades without the result known within +/-0.5 %: the interval it stops on "
                      L"is still +/-1.2 % wide\r\n"
                      L"Fades counted after one warm-up fade\r\n") +
             kOffFasterBlocks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared whole, line ends included, so an extra line or one out of order fails the row
        // as a wrong figure does. EXPECT and not ASSERT lets the later rows run after a failure.
        EXPECT_EQ(reports::SeriesReport(Analysed(c.fades), c.plan, c.decimalSymbol), c.expected);
    }
}

}  // namespace

namespace {

// The first line gives the width the stopping rule judged, so it never reads narrow enough where the rule went on.
// Where the rule could never judge a width it says so; where it judged but had no interval, that: 4 + 4 fades in
// two units of blocks of one are more than the 6 fades a median's interval needs, but fewer than three units.
TEST(SeriesReportTest, TheFirstLineSaysWhatTheStoppingRuleJudged) {
    // Each unit has four fades, so two units give the 8 fades of the expected lines. A third unit
    // would be enough for a ratio interval, and the row without an interval would no longer
    // describe its fades.
    const std::vector<timing::FadeRecord> twoUnits =
        testing_fades::UnitFades({testing_fades::FourUnitsOffFaster()[0], testing_fades::FourUnitsOffFaster()[1]});
    // Outer optional empty: the rule never came to a place where it could judge.
    const std::optional<std::optional<double>> neverJudged;
    // Outer optional filled, inner one empty: the rule judged but had no interval. It has to be
    // built from a std::optional<double>, since std::nullopt or {} would empty the outer one and
    // make this the same as neverJudged.
    const std::optional<std::optional<double>> noInterval = std::optional<double>();
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        bool compare;
        // A share and not a percentage: 0.2345 is printed as +/-23.5 %.
        std::optional<std::optional<double>> judged;
        const wchar_t* expected;
    } cases[] = {
        {"plain, never at a place to stop", {FadeWithOneSlowStep(kOn, 700, 4812)}, false, neverJudged,
         L"Series ran all 1 fade without the result known within +/-2 %: too few fades to stop on"},
        {"comparison, never at a place to stop", twoUnits, true, neverJudged,
         L"Series ran all 8 fades without the result known within +/-2 %: too few units to stop on"},
        {"comparison, judged without an interval", twoUnits, true, noInterval,
         L"Series ran all 8 fades without the result known within +/-2 %: too few units for a 95 % interval"},
        {"judged too wide", twoUnits, true, std::optional<double>(0.2345),
         L"Series ran all 8 fades without the result known within +/-2 %: the interval it stops on is still "
         L"+/-23.5 % wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // plannedFades equals the number of fades given and no reason for an early stop is set, so
        // the report opens with "ran all" and not "stopped after". The width comes from the row,
        // not from the analysis of its fades.
        const std::wstring report = reports::SeriesReport(Analysed(c.fades),
                                                          {.plannedFades = static_cast<int>(c.fades.size()),
                                                           .compare = c.compare,
                                                           .withinPercent = 2.0,
                                                           .judgedRelativeHalfWidth = c.judged},
                                                          L".");
        // Cuts before the first line end. If there were none, find would give npos and substr the
        // whole text, so the row would fail and show all of it.
        EXPECT_EQ(report.substr(0, report.find(L"\r\n")), c.expected);
    }
}

// Returns the last count lines with their line ends. It steps backwards over the "\r\n" pairs, so
// the report must end with one and hold at least one line more than count, as the cut is made
// behind the pair that ends that earlier line. For "a\r\nb\r\nc\r\n" and a count of 1 it starts at
// 7, finds the pair at 4 and returns the text from 6: "c\r\n".
std::wstring LastLines(const std::wstring& report, int count) {
    std::size_t at = report.size() - 2;
    // rfind also matches at the position it starts from, so at - 1 is needed to get past the pair
    // just found.
    for (int i = 0; i < count; ++i) at = report.rfind(L"\r\n", at - 1);
    return report.substr(at + 2);
}

// The four units of blocks of one from the off/on comparison's table: 0.9057 (0.8703 to 0.9426), and off saves
// 1 - 0.9057 = 9.4 %. A fifth unit cut short is left out and said so; spoilt fades and a composition that was not
// put back are said last.
TEST(SeriesReportTest, TheComparisonInOneLine) {
    // This seed is above 2147483647, the largest signed 32-bit value. The expected text holds as
    // long as no step on the way to the report makes it a signed 32-bit number, which would print
    // -1153374643.
    const std::vector<timing::FadeRecord> blocksOfOne =
        testing_fades::UnitFades(testing_fades::FourUnitsOffFaster(), 3141592653u);
    std::vector<std::vector<testing_fades::Block>> withShortUnit = testing_fades::FourUnitsOffFaster();
    // Two blocks where a complete unit has four. Its own ratio is 36000 / 40000 = 0.9: taken into
    // the mean of the logs it would move 0.9057 to about 0.9046 and the text from 9.4 % to 9.5 %,
    // so the unchanged figures show that it is left out.
    withShortUnit.push_back({{kOff, {36000}}, {kOn, {40000}}});
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        // spoiltFades is a number alone: the fades it counts are not in the row's list, which
        // still holds four whole units. A text in endNotes is printed as it stands, with no "* "
        // in front and a line end added.
        reports::SeriesReportPlan plan;
        int lines;
        const wchar_t* expected;
    } cases[] = {
        {"four units", blocksOfOne, {.plannedFades = 16, .compare = true}, 1,
         L"* Aero Glass off/on: fades with Aero Glass off took 0.91 times as long (95 % interval 0.87 to 0.94): off "
         L"was faster by 9.4 % (4 units of blocks of 1 fade in random order, seed 3141592653)\r\n"},
        {"a short unit left out", testing_fades::UnitFades(withShortUnit, 11), {.plannedFades = 18, .compare = true},
         2,
         L"* Aero Glass off/on: fades with Aero Glass off took 0.91 times as long (95 % interval 0.87 to 0.94): off "
         L"was faster by 9.4 % (4 units of blocks of 1 fade in random order, seed 11)\r\n"
         L"* 1 unit was too short to compare and is not in the ratio\r\n"},
        {"spoilt fades and composition not put back", blocksOfOne,
         {.plannedFades = 16,
          .compare = true,
          .spoiltFades = 2,
          .endNotes = {L"Composition could not be put back on after the series: it is off now."}},
         3,
         L"* Aero Glass off/on: fades with Aero Glass off took 0.91 times as long (95 % interval 0.87 to 0.94): off "
         L"was faster by 9.4 % (4 units of blocks of 1 fade in random order, seed 3141592653)\r\n"
         L"* 2 fades were not counted: composition changed on its own during them\r\n"
         L"Composition could not be put back on after the series: it is off now.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LastLines(reports::SeriesReport(Analysed(c.fades), c.plan, L"."), c.lines), c.expected);
    }
}

// A settling fade after each switch is no state's fade: the state's lines count the others, and say how many they
// left out. Units of blocks of two, each switch followed by a settling fade 20 % slower than the rest: four into off,
// the first among them, and three into on.
TEST(SeriesReportTest, TheStatesCountNoSettlingFade) {
    std::vector<timing::FadeRecord> fades;
    // Three complete units are the fewest that give the ratio an interval, which the last check
    // needs.
    for (int unit = 1; unit <= 3; ++unit) {
        // The two on blocks are one stay in that state, and the closing off runs on into the next
        // unit's opening off. Unit 1 thus switches before its blocks 1, 2 and 4, units 2 and 3
        // before blocks 2 and 4: seven switches in all.
        for (const bool state : {kOff, kOn, kOn, kOff}) {
            // The empty list is tested first, as back() on an empty vector is undefined; it makes
            // the very first block count as a switch.
            const bool switched = fades.empty() || fades.back().compositionOn != state;
            // Two fades that count, with one more in front after a switch: 11 fades in unit 1 and
            // 10 in each later one, 31 in all, of which 24 count.
            const int count = switched ? 3 : 2;
            for (int i = 0; i < count; ++i) {
                // Works back from the length wanted: 255 steps of 100 us take 25500, so the slow
                // step gets 36000 - 25500 = 10500 us, or 43200 - 25500 = 17700 us in a settling
                // fade.
                timing::FadeRecord fade = FadeWithOneSlowStep(state, 100, (i == 0 && switched ? 43200 : 36000) -
                                                                                  100 * (timing::kFadeSteps - 1));
                fade.unit = unit;
                fade.seed = 5;
                fade.blockLength = 2;
                fade.settling = fade.firstAfterSwitch = i == 0 && switched;
                fades.push_back(fade);
            }
        }
    }
    const std::wstring report = reports::SeriesReport(Analysed(fades), {.plannedFades = 24, .compare = true}, L".");
    // The text searched for runs over the line end, so heading and median must belong to the same
    // state. 12 is 3 units * 2 blocks * 2 fades. A failed find tells nothing but npos, hence the
    // whole report is printed with it.
    EXPECT_NE(report.find(L"Series of 12 fades, Aero Glass NOT enabled, not counting the 4 fades right after a "
                          L"switch:\r\n* fade median 0.036 s"),
              std::wstring::npos)
        << testing::PrintToString(report);
    // Three fades left out here against four for off, so one number for both states, or the two
    // swapped, would not match.
    EXPECT_NE(report.find(L"Series of 12 fades, Aero Glass ENABLED, not counting the 3 fades right after a "
                          L"switch:\r\n* fade median 0.036 s"),
              std::wstring::npos);
    // Every counted fade lasts 36000 us, so each unit's contrast is 0 and the units do not differ:
    // the ratio is exp(0) = 1 and its interval closes on it.
    EXPECT_NE(report.find(L"took 1.00 times as long (95 % interval 1.00 to 1.00): no difference found (3 units of "
                          L"blocks of 2 fades in random order, seed 5)"),
              std::wstring::npos);
}

}  // namespace

namespace {

// Where the audio probe ran, each state has its line, the idle window its own after the warm-up line, and a
// comparison one more on the same units: here "on" fades' worst lateness is about four times "off"'s, 1 ms against
// 4 ms, each fade 10 us later than the one before so that the interval has a width.
TEST(SeriesReportTest, TheAudioThreadHasALineForEachStateTheIdleMachineAndTheComparison) {
    // Four units of four single fades, so i runs from 0 to 15 with eight fades in each state. The
    // audio figures are laid over them by hand below, while the fade times keep their own
    // contrast.
    std::vector<timing::FadeRecord> fades = testing_fades::UnitFades(testing_fades::FourUnitsOffFaster(), 9);
    for (std::size_t i = 0; i < fades.size(); ++i) {
        timing::AudioFade& audio = fades[i].audio;
        audio.probed = true;
        // The same in each fade and in the idle window, so the lines for both name the same "(Pro
        // Audio, 128 samples at 48 kHz, timer 1 ms)".
        audio.conditions = {platform::AudioThreadPriority::ProAudioTask, true, false};
        audio.periods = 15;
        // One for each of the eight on fades, at 15 periods a fade, adds up to the "8 of 120" of
        // that state's line.
        audio.missedPeriods = fades[i].compositionOn ? 1 : 0;
        // The last on fade has i = 14 and gets 4000 + 14 * 10 = 4140 us. The state's line gives
        // this highest value, 4.140 ms, which is 4.140 / 2.6667 = 1.55 periods, printed as 1.6.
        audio.worstLatenessMicroseconds = (fades[i].compositionOn ? 4000 : 1000) + static_cast<std::int64_t>(i) * 10;
        audio.percentile99LatenessMicroseconds = fades[i].compositionOn ? 3000 : 900;
    }
    // Filled by position, so the values must follow the order of AudioFade's members. The last
    // four come out in the idle line as 0 of 90 periods, 1.163 ms and 1.122 ms; 1163 / 2666.67 =
    // 0.436 gives its 0.4 buffer periods.
    timing::AudioFade idle{true, {}, {platform::AudioThreadPriority::ProAudioTask, true, false}, 90, 0, 1163, 1122};
    // The idle window goes in through the plan and not through the analysis, since it belongs to
    // no fade and no state.
    const std::wstring report = reports::SeriesReport(
        Analysed(fades), {.plannedFades = 16, .compare = true, .warmUp = true, .idleAudio = idle}, L".");
    // One search over two line ends pins the order: warm-up line, idle line, then the first
    // state's heading with nothing in between.
    EXPECT_NE(report.find(L"Fades counted after one warm-up fade\r\nWith nothing fading, the audio thread (Pro Audio, "
                          L"128 samples at 48 kHz, timer 1 ms): missed 0 of 90 periods; worst 1.163 ms late (0.4 "
                          L"buffer periods); 99th percentile 1.122 ms\r\nSeries of 8 fades"),
              std::wstring::npos)
        << testing::PrintToString(report);
    EXPECT_NE(report.find(L"* audio thread (Pro Audio, 128 samples at 48 kHz, timer 1 ms): missed 8 of 120 periods; "
                          L"worst 4.140 ms late (1.6 buffer periods); 99th percentile 3.000 ms\r\n"),
              std::wstring::npos)
        << testing::PrintToString(report);
    // In plain Python 3: each unit's median off log lateness less its median on one, exp of the mean, and the t
    // interval with t(0.975, 3) = 3.182 from a printed table: 0.264 (0.249 to 0.279).
    EXPECT_NE(report.find(L"* audio thread off/on: worst lateness with Aero Glass off 0.26 times as long (95 % "
                          L"interval 0.25 to 0.28): the audio thread was later with Aero Glass on\r\n"),
              std::wstring::npos);
}

}  // namespace
