#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/timing/UnitFades.h"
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
    withZero[1].blockLength = 1;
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

// A unit of two-fade blocks cut short by the count asked, as 2L + 2 fades a state leave: blocks of one fade would
// make a unit of their own shape, so it is left out, and counted as left out.
TEST(UnitContrastsTest, AUnitShorterThanTheComparisonsBlocksIsLeftOutAndCounted) {
    const std::vector<Block> twos = {
        {kOn, {40000, 40000}}, {kOff, {36000, 36000}}, {kOff, {36000, 36000}}, {kOn, {40000, 40000}}};
    std::vector<timing::FadeRecord> fades = UnitFades({twos, {{kOff, {36000}}, {kOn, {40000}}, {kOn, {40000}}, {kOff, {36000}}}});
    for (timing::FadeRecord& fade : fades) fade.blockLength = 2;
    const timing::UnitContrasts contrasts = timing::ContrastsOfUnits(fades);
    EXPECT_EQ(contrasts.contrasts.size(), 1u);
    EXPECT_EQ(contrasts.unitsLeftOut, 1);
    EXPECT_FALSE(timing::EndsAtUnitBoundary(fades));
    // A unit whose every fade was left out gives no contrast, and no median of nothing.
    EXPECT_TRUE(timing::ContrastsOfUnits(std::span(fades).subspan(8)).contrasts.empty());
}

}  // namespace
