#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/timing/UnitFades.h"
#include "host/timing/WanderingComparison.h"
#include "timing/OffOnComparison.h"
#include "timing/UnitContrasts.h"

namespace {

using testing_fades::Block;
using testing_fades::UnitFades;

constexpr bool kOff = false;
constexpr bool kOn = true;

// Times of 36 s, so that whole microseconds round the log times by no more than 3e-8.
std::vector<std::vector<Block>> DriftingUnit(int blockLength, bool offFirst, double level, double perFade,
                                             double offOverOn) {
    std::vector<Block> unit;
    int position = 0;
    for (const bool on : {!offFirst, offFirst, offFirst, !offFirst}) {
        Block block{on, {}};
        for (int i = 0; i < blockLength; ++i, ++position) {
            const double log = level + perFade * position + (on ? 0.0 : std::log(offOverOn));
            block.microseconds.push_back(std::llround(36e6 * std::exp(log)));
        }
        unit.push_back(block);
    }
    return {unit};
}

// Whatever the block length and order, a level and a straight drift within the unit leave only the true ratio.
TEST(UnitContrastsTest, ALevelAndALinearDriftCancel) {
    for (int blockLength = 1; blockLength <= 6; ++blockLength) {
        for (const bool offFirst : {true, false}) {
            for (const double perFade : {0.0, 0.01, -0.03}) {
                SCOPED_TRACE(testing::Message() << "L " << blockLength << (offFirst ? " off first" : " on first")
                                                << ", drift " << perFade);
                const auto contrasts =
                    timing::ContrastsOfUnits(UnitFades(DriftingUnit(blockLength, offFirst, 0.3, perFade, 0.8)));
                ASSERT_EQ(contrasts.contrasts.size(), 1u);
                EXPECT_NEAR(contrasts.contrasts.front(), std::log(0.8), 1e-6);
            }
        }
    }
}

// Only whole units count: a series may stop inside one, and fades outside a comparison carry unit 0.
TEST(UnitContrastsTest, OnlyCompleteUnitsGiveAContrast) {
    const std::vector<Block> unit = {{kOff, {36000}}, {kOn, {40000}}, {kOn, {40000}}, {kOff, {36000}}};
    const std::vector<Block> twos = {
        {kOn, {40000, 40000}}, {kOff, {36000, 36000}}, {kOff, {36000, 36000}}, {kOn, {40000, 40000}}};
    std::vector<timing::FadeRecord> withZero = UnitFades({unit});
    withZero[1] = testing_fades::FadeWithOneSlowStep(kOn, 0, 0);
    withZero[1].unit = 1;
    const struct {
        const char* name;
        std::vector<timing::FadeRecord> fades;
        std::size_t contrasts;
        bool endsAtUnitBoundary;
    } cases[] = {
        {"two whole units", UnitFades({unit, twos}), 2, true},
        {"stopped inside the third", UnitFades({unit, twos, unit, {{kOff, {1}}}}), 3, false},
        {"stopped after three fades of one", UnitFades({{unit[0], unit[1], unit[2]}}), 0, false},
        {"A B A B is no unit", UnitFades({{unit[0], unit[1], unit[0], unit[1]}}), 0, false},
        {"unequal blocks are no unit", UnitFades({{twos[0], twos[1], unit[0], twos[3]}}), 0, false},
        {"a fade of no time spoils its unit", withZero, 0, false},
        {"no fades", {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contrasts = timing::ContrastsOfUnits(c.fades);
        EXPECT_EQ(contrasts.contrasts.size(), c.contrasts);
        for (const double contrast : contrasts.contrasts) EXPECT_NEAR(contrast, std::log(0.9), 1e-12);
        EXPECT_EQ(timing::EndsAtUnitBoundary(c.fades), c.endsAtUnitBoundary);
    }
    std::vector<timing::FadeRecord> unnumbered = UnitFades({unit});
    for (timing::FadeRecord& fade : unnumbered) fade.unit = 0;
    EXPECT_TRUE(timing::ContrastsOfUnits(unnumbered).contrasts.empty());
    EXPECT_FALSE(timing::EndsAtUnitBoundary(unnumbered));
}

// Comparisons of 20 units of blocks of three under the wander of the simulation, with the fade after each switch
// 8 % slower or not at all. The settling test is a 95 % test, so without the effect it should leave first fades
// out in about 5 % of comparisons; with it, nearly always, and the ratio's interval then still holds the truth.
TEST(UnitContrastsTest, FirstFadesAreLeftOutWhenTheSwitchDisturbsThem) {
    constexpr int kRuns = 300;
    for (const double settling : {0.0, std::log(1.08)}) {
        SCOPED_TRACE(testing::Message() << "settling " << settling);
        testing_fades::WanderingComparison comparisons({.settling = settling}, 20261221);
        int leftOut = 0;
        int holds = 0;
        for (int i = 0; i < kRuns; ++i) {
            const auto fades = comparisons.Comparison(20, 3, 0.95);
            leftOut += timing::ContrastsOfUnits(fades).firstFadesLeftOut;
            const auto comparison = timing::CompareOffOn(fades);
            holds += comparison->interval->lower <= 0.95 && 0.95 <= comparison->interval->upper;
        }
        if (settling == 0.0) {
            EXPECT_LE(leftOut, 27);  // 9 %
        } else {
            EXPECT_GE(leftOut, 285);  // 95 %
        }
        EXPECT_GE(holds, 279);  // 93 %
    }
}

}  // namespace
