#include <gtest/gtest.h>

#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/BlockDesignEffect.h"

namespace {

constexpr bool kOff = false;
constexpr bool kOn = true;

struct StateRun {
    bool compositionOn;
    std::vector<std::int64_t> microseconds;
};

std::vector<timing::FadeRecord> FadesInOrder(const std::vector<StateRun>& runs) {
    std::vector<timing::FadeRecord> fades;
    for (const StateRun& run : runs) {
        for (const std::int64_t time : run.microseconds) {
            fades.push_back(testing_fades::FadeWithOneSlowStep(run.compositionOn, 100, time - 25'500));
        }
    }
    return fades;
}

// The expected values are, in R 4.2.2 with r <- ave(t, state, FUN = rank), the block's over the residual mean square
// of anova(lm(r ~ state + block)) and anova(lm(r ~ state)) (for one state, of lm(r ~ block) and var(r)), held at 1
// or more. Runs of one state are cut into blocks every five fades, as a series runs them.
TEST(BlockDesignEffectTest, BlockMeansAgainstSingleFades) {
    const struct {
        const char* name;
        std::vector<StateRun> runs;
        double designEffect;
    } cases[] = {
        {"10 + 10, both states drifting from block to block",
         {{kOff, {36030, 36010, 36040, 36150, 36090, 36260, 36050, 36350, 36080, 36970}},
          {kOn, {40020, 40070, 40180, 40280, 40185, 40450, 40900, 40455, 40230, 40530}}},
         4.4618181818181801},
        {"a run of seven cut into 5 + 2, a state in one block, unequal counts",
         {{kOff, {36000, 36500, 35800, 36200, 36100, 38000, 38400}},
          {kOn, {40100, 40500, 39900}},
          {kOff, {35000, 35400, 35100}}},
         4.5562130177514799},
        {"one state, blocks of 5, 5 and 2",
         {{kOn, {36000, 36100, 35900, 36050, 35950, 36000, 36200, 35800, 36100, 35900, 36500, 36600}}},
         2.3321554770318018},
        // Three slow fades of a load burst are three high ranks: on the log times themselves the same fades give 3.84.
        {"a burst of slow fades, and ties",
         {{kOff, {36000, 36000, 36500, 35800, 36200, 36100, 90000, 95000, 36000, 99000}},
          {kOn, {40100, 40500, 39900, 40000, 40000, 40200, 40300, 39800, 40100, 40600}}},
         1.6055555555555563},
        // By hand: every block has its state's mean rank, so the blocks' mean square is 0.
        {"blocks alike",
         {{kOff, {36000, 37000, 36000, 37000, 36500}},
          {kOn, {40000, 41000, 40000, 41000, 40500, 40000, 41000, 40000, 41000, 40500}},
          {kOff, {36000, 37000, 36000, 37000, 36500}}},
         1.0},
        // Two blocks for two states leave no degrees of freedom between blocks.
        {"4 + 4", {{kOff, {36000, 36500, 35800, 37200}}, {kOn, {40100, 40500, 39900, 41000}}}, 1.0},
        {"all equal", {{kOff, std::vector<std::int64_t>(10, 36000)}, {kOn, std::vector<std::int64_t>(10, 36000)}}, 1.0},
        {"no fades", {}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(timing::BlockDesignEffect(FadesInOrder(c.runs)), c.designEffect, 1e-9);
    }
}

}  // namespace
