#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "host/timing/OnAllSlowerInUnits.h"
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

// The series length at the first block end where the rule lets it stop, 0 if none.
int FirstStop(const std::vector<timing::FadeRecord>& series, bool compare, double percent) {
    for (std::size_t end = 5; end <= series.size(); end += 5) {
        if (timing::ResultKnownWithin(std::span(series).first(end), compare, percent)) return static_cast<int>(end);
    }
    return 0;
}

TEST(StoppingRuleTest, StopsAtTheFirstBlockEndNarrowEnoughButNeverBeforeTenFadesPerState) {
    std::vector<timing::FadeRecord> wideThenSteady =
        Fades(kOn, {36000, 30000, 36000, 42000, 36000, 36000, 31000, 36000, 41000, 36000});
    Append(wideThenSteady, Fades(kOn, std::vector<std::int64_t>(10, 36000)));

    const std::vector<timing::FadeRecord> steady = Fades(kOff, std::vector<std::int64_t>(20, 36000));
    std::vector<timing::FadeRecord> steadyCompare;
    for (const bool state : {kOn, kOff, kOff, kOn, kOn, kOff}) {
        Append(steadyCompare, Fades(state, std::vector<std::int64_t>(5, 36000)));
    }
    const struct {
        const char* name;
        const std::vector<timing::FadeRecord>& series;
        bool compare;
        double percent;
        int firstStop;
    } cases[] = {
        // Two or three blocks of one state cannot tell how alike neighbouring fades are, so there is no interval
        // before the fourth; at 20 fades, 16 of them 36000, any k from 3 on gives [36000, 36000].
        {"a plain series has no interval before its fourth block", wideThenSteady, false, 2.0, 20},
        {"nor at +/-10 %", wideThenSteady, false, 10.0, 20},
        // The interval has no width from 6 fades on, yet the rule waits for 10.
        {"steady plain series", steady, false, 2.0, 10},
        // A series of one state that met the other on its way is after the median of the state it began in.
        {"a plain series that met both states", steadyCompare, false, 2.0, 20},
        // on 5, off 5; on 5, off 10; then on 10, off 10.
        {"a comparison waits for ten fades in each state", steadyCompare, true, 2.0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstStop(c.series, c.compare, c.percent), c.firstStop);
    }
}

TEST(StoppingRuleTest, OnlyTheWidthCountsAndTheEdgeIsIncluded) {
    // By hand: sorted 35000 x 5, 35280, 36000 x 8, 36720, 37000 x 5; every block of five has rank sum 52.5, so
    // the design effect is 1 and k = 6: [35280, 36720], exactly 2 % either side.
    const std::vector<timing::FadeRecord> edge =
        Fades(kOff, {35280, 36720, 36000, 36000, 36000, 35000, 37000, 35000, 37000, 36000,
                     35000, 37000, 35000, 37000, 36000, 35000, 37000, 36000, 36000, 36000});
    EXPECT_TRUE(timing::ResultKnownWithin(edge, false, 2.0));
    EXPECT_FALSE(timing::ResultKnownWithin(edge, false, 1.9));
    ASSERT_TRUE(timing::RelativeHalfWidth(edge, false));
    EXPECT_NEAR(*timing::RelativeHalfWidth(edge, false), 0.02, 1e-12);

    // The 10 + 10 "on all slower" row of the ratio table in units A B B A, as the chart title's test runs it: its
    // interval 0.89186 to 0.90155 leaves out 1 and is +/-0.564 % of 0.89692 wide; an interval around 1 of no width
    // stops as well (steady, above).
    const std::vector<timing::FadeRecord> onSlower = testing_fades::OnAllSlowerInUnits();
    const double estimate = 0.89691508975596002;
    const double halfWidth = std::max(0.90154922538730753 - estimate, estimate - 0.89185514769497076) / estimate;
    ASSERT_TRUE(timing::RelativeHalfWidth(onSlower, true));
    EXPECT_NEAR(*timing::RelativeHalfWidth(onSlower, true), halfWidth, 1e-12);
    EXPECT_TRUE(timing::ResultKnownWithin(onSlower, true, 0.57));
    EXPECT_FALSE(timing::ResultKnownWithin(onSlower, true, 0.56));
}

TEST(StoppingRuleTest, NoWidthWithoutAnInterval) {
    EXPECT_FALSE(timing::RelativeHalfWidth({}, false));
    EXPECT_FALSE(timing::RelativeHalfWidth(Fades(kOn, {36000, 36000, 36000, 36000, 36000}), false));
    EXPECT_FALSE(timing::RelativeHalfWidth(Fades(kOn, std::vector<std::int64_t>(10, 36000)), true));
    EXPECT_FALSE(timing::ResultKnownWithin(Fades(kOn, std::vector<std::int64_t>(10, 36000)), true, 20.0));
}

}  // namespace
