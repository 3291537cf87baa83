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

// The expected values are the blocks' over the residual mean square of anova(lm(r ~ state + block)) and
// anova(lm(r ~ state)) with r <- ave(t, state, FUN = rank) (for one state, of lm(r ~ block) and var(r)), held at 1
// or more, worked in Python 3 from the sums of squares (which give R 4.2.2's values for these rows without their
// last blocks). Runs of one state are cut into blocks every five fades, as a series runs them. Below three
// degrees of freedom between blocks it is the sum of the blocks' sizes squared over the count of fades.
TEST(BlockDesignEffectTest, BlockMeansAgainstSingleFades) {
    const struct {
        const char* name;
        std::vector<StateRun> runs;
        double designEffect;
    } cases[] = {
        {"15 + 15, both states drifting from block to block",
         {{kOff, {36030, 36010, 36040, 36150, 36090, 36260, 36050, 36350, 36080, 36970}},
          {kOn, {40020, 40070, 40180, 40280, 40185, 40450, 40900, 40455, 40230, 40530}},
          {kOff, {36400, 36900, 36500, 37100, 36800}},
          {kOn, {40600, 40950, 40700, 40480, 40880}}},
         4.685},
        {"a run of seven cut into 5 + 2, a state in one block, unequal counts",
         {{kOff, {36000, 36500, 35800, 36200, 36100, 38000, 38400}},
          {kOn, {40100, 40500, 39900}},
          {kOff, {35000, 35400, 35100}},
          {kOn, {40300, 40700, 40000}}},
         3.3366666666666664},
        {"one state, blocks of 5, 5, 5 and 2",
         {{kOn, {36000, 36100, 35900, 36050, 35950, 36000, 36200, 35800, 36100, 35900, 36500, 36600, 36300, 36400, 36700,
                 36450, 36350}}},
         3.939975399753998},
        // Three slow fades of a load burst are three high ranks, not a variance of their own.
        {"a burst of slow fades, and ties",
         {{kOff, {36000, 36000, 36500, 35800, 36200, 36100, 90000, 95000, 36000, 99000}},
          {kOn, {40100, 40500, 39900, 40000, 40000, 40200, 40300, 39800, 40100, 40600}},
          {kOff, {36100, 35900, 36300, 36000, 35700}}},
         1.869288389513108},
        // By hand: every block has its state's mean rank, so the blocks' mean square is 0.
        {"blocks alike",
         {{kOff, {36000, 37000, 36000, 37000, 36500}},
          {kOn, {40000, 41000, 40000, 41000, 40500, 40000, 41000, 40000, 41000, 40500}},
          {kOff, {36000, 37000, 36000, 37000, 36500}},
          {kOn, {40000, 41000, 40000, 41000, 40500}}},
         1.0},
        {"10 + 10 in four blocks: 4 x 25 / 20",
         {{kOff, {36030, 36010, 36040, 36150, 36090, 36260, 36050, 36350, 36080, 36970}},
          {kOn, {40020, 40070, 40180, 40280, 40185, 40450, 40900, 40455, 40230, 40530}}},
         5.0},
        {"one state in blocks of 5, 5 and 2: (25 + 25 + 4) / 12",
         {{kOn, {36000, 36100, 35900, 36050, 35950, 36000, 36200, 35800, 36100, 35900, 36500, 36600}}},
         4.5},
        {"4 + 4 in two blocks: (16 + 16) / 8", {{kOff, {36000, 36500, 35800, 37200}}, {kOn, {40100, 40500, 39900, 41000}}},
         4.0},
        {"all equal", {{kOff, std::vector<std::int64_t>(10, 36000)}, {kOn, std::vector<std::int64_t>(10, 36000)}}, 1.0},
        {"no fades", {}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(timing::BlockDesignEffect(FadesInOrder(c.runs)), c.designEffect, 1e-9);
    }
}

}  // namespace
