#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "host/timing/OnAllSlowerInUnits.h"
#include "host/timing/UnitFades.h"
#include "reports/SeriesReport.h"

namespace {

using testing_fades::FadeWithOneSlowStep;

constexpr bool kOn = true;
constexpr bool kOff = false;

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
    L"faster by 10.2 % (5 units in random order, seed 0)\r\n";

// Steps over 128 samples at 48 kHz are counted against all steps of the block; the 99th percentile step is of
// rank ceil(0.99 n) among them. With fewer than 100 fades there is no median interval, and with fewer than three
// complete units no ratio interval.
TEST(SeriesReportTest, OneBlockForEachCompositionStateInTheOrderTheyRan) {
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        reports::SeriesReportPlan plan;
        const wchar_t* decimalSymbol;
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
         {.plannedFades = 20, .compare = true, .warmUp = true, .withinPercent = 0.5}, L".",
         // The ratio's interval reaches 0.727 % of it on the faster side.
         std::wstring(L"Series ran all 20 fades without the result known within +/-0.5 %: the interval is still "
                      L"+/-0.7 % wide\r\n"
                      L"Fades counted after one warm-up fade\r\n") +
             kOffFasterBlocks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::SeriesReport(c.fades, c.plan, c.decimalSymbol), c.expected);
    }
}

}  // namespace

namespace {

// Without an interval to stop on, a plain series lacks fades and a comparison complete units: 4 + 4 fades in two
// units of blocks of one are more than the 6 fades a median's interval needs, but fewer than three units.
TEST(SeriesReportTest, TheFirstLineNamesWhatThereWereTooFewOf) {
    const std::vector<timing::FadeRecord> twoUnits =
        testing_fades::UnitFades({testing_fades::FourUnitsOffFaster()[0], testing_fades::FourUnitsOffFaster()[1]});
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        bool compare;
        const wchar_t* expected;
    } cases[] = {
        {"plain", {FadeWithOneSlowStep(kOn, 700, 4812)}, false,
         L"Series ran all 1 fade without the result known within +/-2 %: too few fades for a 95 % interval"},
        {"comparison", twoUnits, true,
         L"Series ran all 8 fades without the result known within +/-2 %: too few units for a 95 % interval"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring report = reports::SeriesReport(
            c.fades, {.plannedFades = static_cast<int>(c.fades.size()), .compare = c.compare, .withinPercent = 2.0},
            L".");
        EXPECT_EQ(report.substr(0, report.find(L"\r\n")), c.expected);
    }
}

std::wstring LastLines(const std::wstring& report, int count) {
    std::size_t at = report.size() - 2;
    for (int i = 0; i < count; ++i) at = report.rfind(L"\r\n", at - 1);
    return report.substr(at + 2);
}

// The four units of blocks of one from the off/on comparison's table: 0.9057 (0.8703 to 0.9426), and off saves
// 1 - 0.9057 = 9.4 %. Then blocks of two whose first fade after a switch is always 20 % slower than the second:
// the settling test leaves those first fades out, and the report says so.
TEST(SeriesReportTest, TheComparisonInOneLine) {
    const std::vector<timing::FadeRecord> blocksOfOne =
        testing_fades::UnitFades(testing_fades::FourUnitsOffFaster(), 3141592653u);
    std::vector<std::vector<testing_fades::Block>> settling;
    for (int unit = 0; unit < 4; ++unit) {
        const std::int64_t wobble = 100 * unit;
        settling.push_back({{kOff, {43200 + wobble, 36000}},
                            {kOn, {43200 - wobble, 36000}},
                            {kOn, {36000, 36000}},
                            {kOff, {43200 + 2 * wobble, 36000}}});
    }
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        int lines;
        const wchar_t* expected;
    } cases[] = {
        {"four units", blocksOfOne, 1,
         L"* Aero Glass off/on: fades with Aero Glass off took 0.91 times as long (95 % interval 0.87 to 0.94): off "
         L"was faster by 9.4 % (4 units in random order, seed 3141592653)\r\n"},
        {"first fades left out", testing_fades::UnitFades(settling, 11), 2,
         L"* Aero Glass off/on: fades with Aero Glass off took 1.00 times as long (95 % interval 1.00 to 1.00): no "
         L"difference found (4 units in random order, seed 11)\r\n"
         L"* the first fade of each block was left out: the switch before it disturbed it\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring report = reports::SeriesReport(c.fades, {.plannedFades = 16, .compare = true}, L".");
        EXPECT_EQ(LastLines(report, c.lines), c.expected);
    }
}

}  // namespace
