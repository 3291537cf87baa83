#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "host/timing/UnitFades.h"
#include "timing/StoppingRule.h"

namespace {

constexpr bool kOn = true;
constexpr bool kOff = false;

// Steps of 100 us with one that makes up the rest.
timing::FadeRecord FadeTaking(bool compositionOn, std::int64_t microseconds) {
    return testing_fades::FadeWithOneSlowStep(compositionOn, 100, microseconds - 100 * (timing::kFadeSteps - 1));
}

std::vector<timing::FadeRecord> Fades(bool compositionOn, const std::vector<std::int64_t>& microseconds) {
    std::vector<timing::FadeRecord> fades;
    for (const std::int64_t time : microseconds) fades.push_back(FadeTaking(compositionOn, time));
    return fades;
}

void Append(std::vector<timing::FadeRecord>& series, const std::vector<timing::FadeRecord>& more) {
    series.insert(series.end(), more.begin(), more.end());
}

bool Known(std::span<const timing::FadeRecord> fades, bool compare, double percent,
           int fewestUnits = timing::kMostUnitsBeforeStopping) {
    return timing::CheckStop(fades, compare, percent, fewestUnits).known;
}

// The width the rule judges, whether or not it may stop there.
std::optional<double> JudgedWidth(std::span<const timing::FadeRecord> fades, bool compare) {
    return timing::CheckStop(fades, compare, 1.0, timing::kMostUnitsBeforeStopping).relativeHalfWidth;
}

// The series length at the first block end where the rule lets it stop, 0 if none.
int FirstStop(const std::vector<timing::FadeRecord>& series, bool compare, double percent) {
    for (std::size_t end = 5; end <= series.size(); end += 5) {
        if (Known(std::span(series).first(end), compare, percent)) return static_cast<int>(end);
    }
    return 0;
}

TEST(StoppingRuleTest, StopsAtTheFirstBlockEndNarrowEnoughButNeverBeforeAHundredFadesPerState) {
    const std::vector<timing::FadeRecord> steady = Fades(kOff, std::vector<std::int64_t>(150, 36000));
    // Fifty fades far below and fifty far above, in turn, then steady ones: the first block end where the 10-fade
    // batches' interval, k = floor(n/2 + 1/2 - t(0.975, n/10 - 1) sqrt(n)/2), lies inside the steady times is
    // n = 130, whose thirteen batches' mean ranks all equal the middle (k = 53 with t = 2.178813; at 125 k is at most
    // 50, t = 2.200985).
    std::vector<std::int64_t> scattered;
    for (int i = 0; i < 100; ++i) scattered.push_back(i % 2 ? 60000 : 20000);
    scattered.resize(200, 40000);
    const std::vector<timing::FadeRecord> scatteredThenSteady = Fades(kOn, scattered);
    // Blocks of five without units, as a plain series runs them.
    std::vector<timing::FadeRecord> steadyCompare;
    for (int repeat = 0; repeat < 12; ++repeat) {
        for (const bool state : {kOn, kOff, kOff, kOn}) Append(steadyCompare, Fades(state, std::vector<std::int64_t>(5, 36000)));
    }
    const struct {
        const char* name;
        const std::vector<timing::FadeRecord>& series;
        bool compare;
        double percent;
        int firstStop;
    } cases[] = {
        // The interval has no width from the first one given, at 100 fades.
        {"steady plain series: no interval before 100 fades", steady, false, 2.0, 100},
        {"nor at +/-10 %", steady, false, 10.0, 100},
        {"scattered, then steady", scatteredThenSteady, false, 2.0, 130},
        // A series of one state that met the other on its way is after the median of the state it began in: its
        // 100th fade ends the 200th of the series.
        {"a plain series that met both states", steadyCompare, false, 2.0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstStop(c.series, c.compare, c.percent), c.firstStop);
    }
}

TEST(StoppingRuleTest, OnlyTheWidthCountsAndTheEdgeIsIncluded) {
    // By hand: sorted 35000 x 38, 35280, 36000 x 22, 36720, 37000 x 38, dealt to the ten batches of ten like
    // cards (fade i holds sorted place 10 (i mod 10) + i div 10), so that their mean ranks barely differ and the
    // design effect is held at 1. The stop looks at k = floor(50.5 - 2.262157 x 10 / 2) = 39: [35280, 36720],
    // exactly 2 % either side; the memo's interval from four batches, k = 34, is [35000, 37000], 1000 / 36000.
    std::vector<std::int64_t> edgeTimes;
    for (int i = 0; i < 100; ++i) {
        const int place = 10 * (i % 10) + i / 10;
        edgeTimes.push_back(place < 38 ? 35000 : place == 38 ? 35280 : place < 61 ? 36000 : place == 61 ? 36720 : 37000);
    }
    const std::vector<timing::FadeRecord> edge = Fades(kOff, edgeTimes);
    EXPECT_TRUE(Known(edge, false, 2.0));
    EXPECT_FALSE(Known(edge, false, 1.9));
    // The rule judges, and the memo reports it judged, the 2 % of the interval it stops on.
    ASSERT_TRUE(JudgedWidth(edge, false));
    EXPECT_NEAR(*JudgedWidth(edge, false), 0.02, 1e-12);

    // Twenty units, the off/on comparison's table of four units of blocks of one five times over: worked in plain
    // Python 3 as there, 0.90572 (0.89633 to 0.91520), +/-1.04748 % of the ratio.
    const std::vector<std::vector<testing_fades::Block>> four = testing_fades::FourUnitsOffFaster();
    std::vector<std::vector<testing_fades::Block>> twenty;
    for (int unit = 0; unit < 20; ++unit) twenty.push_back(four[unit % 4]);
    const std::vector<timing::FadeRecord> onSlower = testing_fades::UnitFades(twenty);
    // The stop looks at that half-width on the log scale times the spread's upper 90 % bound, sqrt(19 / 11.651)
    // with chi²(0.10, 19) = 11.651 from a printed table: exp(1.27702 log(0.91520 / 0.90572)) - 1 = 1.3396 %, and
    // that is the width it reports judging.
    ASSERT_TRUE(JudgedWidth(onSlower, true));
    EXPECT_NEAR(*JudgedWidth(onSlower, true), 0.013396, 5e-5);
    EXPECT_TRUE(Known(onSlower, true, 1.34));
    EXPECT_FALSE(Known(onSlower, true, 1.33));
}

// A comparison answers only where its last fade completes a unit, and from 20 complete units on: an interval of
// no width from the third unit on, yet no stop before the 80th fade, nor inside the 21st unit.
TEST(StoppingRuleTest, AComparisonStopsOnlyAtTheEndOfAUnitFromTwentyUnitsOn) {
    const std::vector<testing_fades::Block> steadyUnit = {
        {kOff, {36000}}, {kOn, {36000}}, {kOn, {36000}}, {kOff, {36000}}};
    const std::vector<timing::FadeRecord> steady =
        testing_fades::UnitFades(std::vector<std::vector<testing_fades::Block>>(22, steadyUnit));
    std::vector<int> stops;
    for (std::size_t end = 1; end <= steady.size(); ++end) {
        if (Known(std::span(steady).first(end), true, 2.0)) stops.push_back(static_cast<int>(end));
    }
    EXPECT_EQ(stops, (std::vector<int>{80, 84, 88}));
    ASSERT_TRUE(JudgedWidth(std::span(steady).first(14), true));
    EXPECT_EQ(*JudgedWidth(std::span(steady).first(14), true), 0.0);
}

TEST(StoppingRuleTest, NoWidthWithoutAnInterval) {
    EXPECT_FALSE(JudgedWidth({}, false));
    EXPECT_FALSE(JudgedWidth(Fades(kOn, {36000, 36000, 36000, 36000, 36000}), false));
    EXPECT_FALSE(JudgedWidth(Fades(kOn, std::vector<std::int64_t>(10, 36000)), true));
    EXPECT_FALSE(Known(Fades(kOn, std::vector<std::int64_t>(10, 36000)), true, 20.0));
}

// The fewest units fit the count asked: half of them, from 6 (or all, where fewer) to 20, never below the 3 that give an
// interval. The default 20 a state in blocks of one ask 10 units, so such a comparison can stop from its sixth.
TEST(StoppingRuleTest, TheFewestUnitsBeforeAStopFitTheCount) {
    const struct {
        int unitsAsked;
        int fewest;
    } rows[] = {{1, 3}, {3, 3}, {5, 5}, {6, 6}, {10, 6}, {12, 6}, {14, 7}, {40, 20}, {500, 20}};
    for (const auto& row : rows) EXPECT_EQ(timing::FewestUnitsBeforeStopping(row.unitsAsked), row.fewest) << row.unitsAsked;

    const std::vector<testing_fades::Block> steadyUnit = {
        {kOff, {36000}}, {kOn, {36000}}, {kOn, {36000}}, {kOff, {36000}}};
    const std::vector<timing::FadeRecord> tenUnits =
        testing_fades::UnitFades(std::vector<std::vector<testing_fades::Block>>(10, steadyUnit));
    std::vector<int> stops;
    for (std::size_t end = 1; end <= tenUnits.size(); ++end) {
        if (Known(std::span(tenUnits).first(end), true, 20.0, timing::FewestUnitsBeforeStopping(10))) {
            stops.push_back(static_cast<int>(end));
        }
    }
    EXPECT_EQ(stops, (std::vector<int>{24, 28, 32, 36, 40}));
}

}  // namespace
