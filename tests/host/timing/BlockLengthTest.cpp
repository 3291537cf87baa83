#include <gtest/gtest.h>

#include "timing/BlockLength.h"

namespace timing {
namespace {

// One unit A B B A of single fades, worked by hand: four variances, three neighbouring pairs of which two differ in
// sign (-rho), two pairs two apart that differ (-0.9 rho each), one pair three apart that agrees (+0.81 rho); the
// sum 4 - 3.98 rho over the 2 * 2 of the means. With no wander it is the 1/2 + 1/2 of two independent means.
TEST(BlockLength, UnitContrastVarianceFollowsTheStatedModel) {
    for (const double rho : {0.0, 0.1, 0.3, 0.6}) {
        EXPECT_NEAR(UnitContrastVariance(1, rho), 1 - 0.995 * rho, 1e-12) << rho;
    }
    EXPECT_NEAR(UnitContrastVariance(4, 0.0), 0.25, 1e-12);
    // Blocks of two let more wander in: 0.42275802... worked out apart from the program.
    EXPECT_NEAR(UnitContrastVariance(2, 0.2), 0.422758025, 1e-9);
}

// The count the user asks fixes how many units each block length leaves: the default 20 a state leave 10 units in
// blocks of one and 5 in blocks of two, so blocks of one give an interval on 9 degrees of freedom even with a 3 s
// switch; from 100 a state a slow switch makes longer blocks worth their wider spread. Worked apart from the
// program with t quantiles from a printed table: t(0.975; 14, 6) = 2.145, 2.447 weigh 16.40 against 15.91 at 30
// a state and a 1 s switch.
TEST(BlockLength, ChoosesForTheCountAskedTheNarrowestIntervalForItsTime) {
    const struct {
        int fadesPerState;
        double switchSeconds;
        double fadeSeconds;
        bool settling;
        int blockLength;
    } rows[] = {
        {20, 0.0, 0.2, false, 1}, {20, 3.0, 0.3, true, 1},  {10, 1.0, 0.3, true, 1},
        {30, 1.0, 0.3, true, 2},  {100, 0.0, 0.2, false, 1}, {100, 0.3, 0.3, true, 2},
        {100, 1.0, 0.3, true, 3}, {100, 3.0, 0.3, true, 5},  {1000, 2.0, 0.3, true, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fadesPerState << " a state, switch " << row.switchSeconds
                                        << " s, fade " << row.fadeSeconds << " s");
        EXPECT_EQ(ChooseBlockLength(row.fadesPerState, {row.switchSeconds, row.fadeSeconds}, row.settling),
                  row.blockLength);
    }
}

TEST(BlockLength, AimsAtSixUnitsWhereTheCountAllows) {
    for (int fadesPerState = 12; fadesPerState <= 60; ++fadesPerState) {
        const int chosen = ChooseBlockLength(fadesPerState, {30.0, 0.3}, true);
        EXPECT_GE(CompleteUnitsFor(fadesPerState, chosen), kUnitsAimedAt) << fadesPerState;
    }
    // Fewer than 12 a state cannot give six units: what gives an interval at all.
    EXPECT_EQ(ChooseBlockLength(6, {30.0, 0.3}, true), 1);
    EXPECT_EQ(CompleteUnitsFor(6, 1), 3);
}

// 20 a state in blocks of two: 5 units, 12.5 switches, each 1 s and a 0.3 s settling fade after it, beside 40 fades.
TEST(BlockLength, ComparisonSecondsCountFadesSwitchesAndSettling) {
    EXPECT_NEAR(ComparisonSeconds(20, 2, {1.0, 0.3}, true), 12.0 + 12.5 * 1.3, 1e-12);
    EXPECT_NEAR(ComparisonSeconds(20, 2, {1.0, 0.3}, false), 12.0 + 12.5, 1e-12);
    // A short last unit switches as a whole one does: 21 a state in blocks of two leave 6 units.
    EXPECT_NEAR(ComparisonSeconds(21, 2, {1.0, 0.3}, false), 12.6 + 15.0, 1e-12);
}

TEST(BlockLength, ASwitchOfAQuarterFadeOrMoreIsFollowedBySettling) {
    EXPECT_FALSE(SwitchNeedsSettling({0.0, 0.2}));
    EXPECT_FALSE(SwitchNeedsSettling({0.049, 0.2}));
    EXPECT_TRUE(SwitchNeedsSettling({0.05, 0.2}));
    EXPECT_TRUE(SwitchNeedsSettling({2.0, 0.3}));
}

}  // namespace
}  // namespace timing
