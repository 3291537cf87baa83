/*
 * Builds fades of known length, turns them into a report and compares the whole text, line ends
 * included. The rows cover one state alone, both states compared, and series that stopped early.
 * Every expected figure can be worked out by hand from the two step times given to the fade
 * helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/SeriesReport.h"

namespace {

using testing_fades::FadeWithOneSlowStep;

constexpr bool kOn = true;
constexpr bool kOff = false;

// Fades of the two states may alternate, yet each state gets a single block, placed by its first
// fade: off, on, off, on gives the block for off and then the one for on, with two fades each.
TEST(SeriesReportTest, OneBlockForEachCompositionStateInTheOrderTheyRan) {
    const struct {
        const char* name;
        // A fade is 255 equal steps and a slow one, in microseconds: 700 and 4812 make 255 * 700 +
        // 4812 = 183312, printed as 0.183 s. In the first row 255 * 1100 + 9000 = 289500 lies on
        // the half millisecond and prints as 0.290 s.
        std::vector<timing::FadeRecord> fades;
        // Counts the fades of both states together. With fewer fades than this the report opens
        // with the line saying it stopped, and with none that line is the whole report.
        int plannedFades;
        const wchar_t* decimalSymbol;
        // A buffer period is 128 / 48000 s, about 2.667 ms, so a step of 9 ms is 3.375 periods,
        // printed as 3.4. The ratio is off over on whichever ran first, and comes from unrounded
        // medians, an even count taking the mean of its middle two: 156200 / 182906 gives 0.854,
        // where the printed 0.156 / 0.183 would give 0.852. A zero median for on leaves no
        // divisor, so the ratio line is absent.
        const wchar_t* expected;
    } cases[] = {
        {"three fades, half a millisecond rounds up",
         {FadeWithOneSlowStep(kOn, 700, 4812), FadeWithOneSlowStep(kOn, 680, 2000),
          FadeWithOneSlowStep(kOn, 1100, 9000)},
         3, L".",
         L"Series of 3 fades, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s, min 0.175 s, 95th percentile 0.290 s, max 0.290 s\r\n"
         L"* slowest step 9.000 ms: the window's thread was held for 3.4 buffer periods (128 samples at 48 kHz)\r\n"},
        {"one fade, decimal comma",
         {FadeWithOneSlowStep(kOff, 500, 2667)}, 1, L",",
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0,130 s, min 0,130 s, 95th percentile 0,130 s, max 0,130 s\r\n"
         L"* slowest step 2,667 ms: the window's thread was held for 1,0 buffer periods (128 samples at 48 kHz)\r\n"},
        {"compare, off ran first and was faster",
         {FadeWithOneSlowStep(kOff, 600, 3000), FadeWithOneSlowStep(kOn, 700, 4812),
          FadeWithOneSlowStep(kOff, 600, 3400), FadeWithOneSlowStep(kOn, 700, 4000)},
         4, L".",
         L"Series of 2 fades, Aero Glass NOT enabled:\r\n"
         L"* fade median 0.156 s, min 0.156 s, 95th percentile 0.156 s, max 0.156 s\r\n"
         L"* slowest step 3.400 ms: the window's thread was held for 1.3 buffer periods (128 samples at 48 kHz)\r\n"
         L"Series of 2 fades, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s, min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* Aero Glass off/on: median ratio 0.854, off was faster\r\n"},
        {"compare, on was faster, decimal comma",
         {FadeWithOneSlowStep(kOn, 600, 3000), FadeWithOneSlowStep(kOff, 700, 4812)}, 2, L",",
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0,156 s, min 0,156 s, 95th percentile 0,156 s, max 0,156 s\r\n"
         L"* slowest step 3,000 ms: the window's thread was held for 1,1 buffer periods (128 samples at 48 kHz)\r\n"
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0,183 s, min 0,183 s, 95th percentile 0,183 s, max 0,183 s\r\n"
         L"* slowest step 4,812 ms: the window's thread was held for 1,8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* Aero Glass off/on: median ratio 1,175, on was faster\r\n"},
        {"compare, equal medians",
         {FadeWithOneSlowStep(kOn, 700, 4812), FadeWithOneSlowStep(kOff, 700, 4812)}, 2, L".",
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s, min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0.183 s, min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"* Aero Glass off/on: median ratio 1.000, neither was faster\r\n"},
        {"compare against a zero median has no ratio",
         {FadeWithOneSlowStep(kOff, 700, 4812), FadeWithOneSlowStep(kOn, 0, 0)}, 2, L".",
         L"Series of 1 fade, Aero Glass NOT enabled:\r\n"
         L"* fade median 0.183 s, min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.000 s, min 0.000 s, 95th percentile 0.000 s, max 0.000 s\r\n"
         L"* slowest step 0.000 ms: the window's thread was held for 0.0 buffer periods (128 samples at 48 kHz)\r\n"},
        {"stopped early",
         {FadeWithOneSlowStep(kOn, 700, 4812)}, 20, L".",
         L"Series stopped after 1 of 20 fades\r\n"
         L"Series of 1 fade, Aero Glass ENABLED:\r\n"
         L"* fade median 0.183 s, min 0.183 s, 95th percentile 0.183 s, max 0.183 s\r\n"
         L"* slowest step 4.812 ms: the window's thread was held for 1.8 buffer periods (128 samples at 48 kHz)\r\n"},
        {"stopped before the first fade", {}, 5, L".", L"Series stopped after 0 of 5 fades\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timing::SeriesReport(c.fades, c.plannedFades, c.decimalSymbol), c.expected);
    }
}

}  // namespace
