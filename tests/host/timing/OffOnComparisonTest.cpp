#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/timing/UnitFades.h"
#include "timing/OffOnComparison.h"

namespace {

using testing_fades::Block;
using testing_fades::UnitFades;

constexpr bool kOff = false;
constexpr bool kOn = true;

// The expected figures are worked in plain Python 3: each unit's median off log time minus its median on log
// time, then exp of the mean, and exp of mean -/+ t(0.975, K - 1) × sd / sqrt(K) with the t quantile found by
// integrating the density (as in the t quantile's test).
TEST(OffOnComparisonTest, RatioAndIntervalFromTheUnitContrasts) {
    const std::vector<timing::FadeRecord> blocksOfOne = UnitFades(testing_fades::FourUnitsOffFaster(), 3141592653u);
    std::vector<timing::FadeRecord> blocksOfTwo = UnitFades({
        {{kOn, {36000, 36500}}, {kOff, {35800, 37200}}, {kOff, {36100, 36900}}, {kOn, {36300, 35900}}},
        {{kOff, {36600, 35700}}, {kOn, {36200, 37400}}, {kOn, {36800, 36000}}, {kOff, {36400, 36100}}},
        {{kOn, {37000, 36200}}, {kOff, {35900, 36800}}, {kOff, {37100, 36300}}, {kOn, {36700, 36900}}},
        // stopped inside the fourth unit: not counted
        {{kOff, {20000}}, {kOn, {90000}}},
    }, 7);
    const struct {
        const char* name;
        const std::vector<timing::FadeRecord>& fades;
        int units;
        int unitsLeftOut;
        int blockLength;
        std::uint32_t seed;
        double ratio;
        double lower;
        double upper;
    } cases[] = {
        {"4 units of blocks of one", blocksOfOne, 4, 0, 1, 3141592653u, 0.9057164238942144, 0.8703127877792378,
         0.9425602519353145},
        {"3 units of blocks of two and an incomplete one", blocksOfTwo, 3, 1, 2, 7, 0.9986342156954839, 0.9753830564282104,
         1.0224396355721757},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<timing::OffOnComparison> comparison = timing::CompareOffOn(c.fades);
        ASSERT_TRUE(comparison && comparison->ratio && comparison->interval);
        EXPECT_EQ(comparison->units, c.units);
        EXPECT_EQ(comparison->seed, c.seed);
        EXPECT_EQ(comparison->unitsLeftOut, c.unitsLeftOut);
        EXPECT_EQ(comparison->blockLength, c.blockLength);
        EXPECT_NEAR(*comparison->ratio, c.ratio, 1e-12);
        EXPECT_NEAR(comparison->interval->lower, c.lower, 1e-9);
        EXPECT_NEAR(comparison->interval->upper, c.upper, 1e-9);
    }
}

TEST(OffOnComparisonTest, TooFewUnitsAreSaidNotHidden) {
    const std::vector<Block> unit = {{kOff, {36000}}, {kOn, {40000}}, {kOn, {40000}}, {kOff, {36000}}};
    const std::vector<timing::FadeRecord> twoUnits = UnitFades({unit, unit}, 9);
    const auto two = timing::CompareOffOn(twoUnits);
    ASSERT_TRUE(two && two->ratio);
    EXPECT_EQ(two->units, 2);
    EXPECT_NEAR(*two->ratio, 0.9, 1e-12);
    EXPECT_FALSE(two->interval);

    const auto none = timing::CompareOffOn(std::span(twoUnits).first(3));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->units, 0);
    EXPECT_EQ(none->seed, 9u);
    EXPECT_FALSE(none->ratio);

    // Fades of a comparison that carry no unit, as from a build that ran none, give no contrast either.
    std::vector<timing::FadeRecord> unnumbered = UnitFades({unit, unit, unit});
    for (timing::FadeRecord& fade : unnumbered) fade.unit = 0;
    ASSERT_TRUE(timing::CompareOffOn(unnumbered));
    EXPECT_FALSE(timing::CompareOffOn(unnumbered)->ratio);

    EXPECT_FALSE(timing::CompareOffOn({}));
    EXPECT_FALSE(timing::CompareOffOn(UnitFades({{{kOn, {36000, 37000, 38000, 39000}}}})));
}

}  // namespace
