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

// Where a switch is nearly free single-fade blocks cancel the wander best; where it costs seconds, as a desktop
// redraw does on a real Windows 7, longer blocks give a narrower interval for the time, the more so the less alike
// neighbouring fades are. The share of a 20 + 20 comparison spent switching shows what the choice saves: with a 2 s
// switch and 0.3 s fades, blocks of one would spend 81 % of the run switching. Values worked out apart from the
// program.
TEST(BlockLength, ChoosesTheNarrowestIntervalPerSecondOfTheRun) {
    const struct {
        double switchSeconds;
        double fadeSeconds;
        double rho;
        int blockLength;
        double switchingShareOf20And20;
    } rows[] = {
        {0.0, 0.2, 0.2, 1, 0.0},
        {0.01, 0.2, 0.6, 1, 0.0319},
        {0.3, 0.3, 0.6, 1, 0.3971},
        {0.3, 0.3, 0.2, 3, 0.2264},
        {1.0, 0.3, 0.2, 4, 0.4358},
        {2.0, 0.3, 0.1, 5, 0.5323},
        {2.0, 0.3, 0.2, 5, 0.5323},
        {2.0, 0.3, 0.3, 4, 0.6070},
        {2.0, 0.3, 0.6, 2, 0.7022},
        {30.0, 0.3, 0.1, kLongestBlock, 0.9447},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "switch " << row.switchSeconds << " s, fade " << row.fadeSeconds
                                        << " s, neighbours " << row.rho);
        const BlockCosts costs{row.switchSeconds, row.fadeSeconds};
        const int chosen = ChooseBlockLength(costs, row.rho);
        EXPECT_EQ(chosen, row.blockLength);
        EXPECT_NEAR(SwitchingShare(20, chosen, costs), row.switchingShareOf20And20, 5e-5);
    }
    EXPECT_NEAR(SwitchingShare(20, 1, {2.0, 0.3}), 0.8145, 5e-5);
}

TEST(BlockLength, TheProgramsOwnCorrelationGivesOneOnAFreeSwitchAndTheLongestOnASlowOne) {
    EXPECT_EQ(ChooseBlockLength({0.0, 0.2}), 1);
    EXPECT_EQ(ChooseBlockLength({0.0, 0.0}), 1);
    EXPECT_EQ(ChooseBlockLength({2.0, 0.3}), kLongestBlock);
}

}  // namespace
}  // namespace timing
