#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/SeriesIntervals.h"
#include "timing/SeriesStatistics.h"

namespace {

// Series of 40 fades, and comparisons of 20 + 20 fades in the order a series runs them (blocks of five, A B B A A B B A) whose log times
// are a level that wanders from fade to fade (autoregressive, 0.9 a fade, spread 0.07) plus noise of its own
// (spread 0.07): neighbouring fades correlate by about 0.27 and blocks of five vary about 2.2 times as much as
// independent fades would let them, as measured under Wine. Off's times are the truth times `onSlowdown` for on.
class WanderingFades {
public:
    std::vector<timing::FadeRecord> Next(double onSlowdown) {
        return Fades({false, true, true, false, false, true, true, false}, onSlowdown);
    }

    // Eight blocks of five fades of one state: a plain series of 40 fades whose true median is 36 ms.
    std::vector<timing::FadeRecord> NextPlain() { return Fades({true, true, true, true, true, true, true, true}, 1.0); }

private:
    std::vector<timing::FadeRecord> Fades(std::initializer_list<bool> blockStates, double onSlowdown) {
        constexpr double kPersistence = 0.9;
        constexpr double kLevelSpread = 0.07;
        constexpr double kNoiseSpread = 0.07;
        std::vector<timing::FadeRecord> fades;
        double level = kLevelSpread * Normal();
        for (const bool on : blockStates) {
            for (int i = 0; i < timing::kFadesPerBlock; ++i) {
                level = kPersistence * level + kLevelSpread * std::sqrt(1 - kPersistence * kPersistence) * Normal();
                const double microseconds = 36'000 * std::exp(level + kNoiseSpread * Normal()) * (on ? onSlowdown : 1);
                fades.push_back(testing_fades::FadeWithOneSlowStep(
                    on, 100, static_cast<std::int64_t>(microseconds) - 100 * (timing::kFadeSteps - 1)));
            }
        }
        return fades;
    }

    // Box-Muller from the engine's raw output, which the standard fixes, so every library draws the same fades.
    double Normal() {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) / 9007199254740993.0;
        const double u2 = static_cast<double>(engine_() >> 11) / 9007199254740992.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

    std::mt19937_64 engine_{20261215};
};

struct Claims {
    int offFaster = 0;
    int onFaster = 0;
};

void Count(const std::optional<timing::OffOnRatio>& ratio, Claims& claims) {
    ASSERT_TRUE(ratio && ratio->interval);
    claims.offFaster += ratio->interval->upper < 1;
    claims.onFaster += ratio->interval->lower > 1;
}

constexpr int kComparisons = 400;

// With no difference a 95 % interval should leave out 1 in about 20 of 400 comparisons; counting the wandering
// fades as independent does so about twice as often, which is what named winners in A/A runs under Wine.
TEST(SeriesIntervalsTest, WanderingFadesWithNoDifferenceRarelyNameAWinner) {
    WanderingFades comparisons;
    Claims widened;
    Claims independent;
    for (int i = 0; i < kComparisons; ++i) {
        const std::vector<timing::FadeRecord> fades = comparisons.Next(1.0);
        Count(timing::SeriesOffOnRatio(fades), widened);
        Count(timing::OffOnFadeRatio(timing::FadeTimesUnder(fades, false), timing::FadeTimesUnder(fades, true)),
              independent);
    }
    EXPECT_LE(widened.offFaster + widened.onFaster, 28);  // 7 %
    EXPECT_GE(widened.offFaster + widened.onFaster, 4);   // 1 %: not so wide that it never could
    EXPECT_GE(independent.offFaster + independent.onFaster, 40) << "the fixture no longer wanders";
}

// The price of the wider interval: a 25 % slower "on" is still found in most comparisons of 20 + 20.
TEST(SeriesIntervalsTest, WanderingFadesWithAKnownDifferenceNameTheFasterState) {
    WanderingFades comparisons;
    Claims claims;
    for (int i = 0; i < kComparisons; ++i) Count(timing::SeriesOffOnRatio(comparisons.Next(1.25)), claims);
    EXPECT_GE(claims.offFaster, 320);  // 80 %
    EXPECT_EQ(claims.onFaster, 0);
}

}  // namespace

namespace {

// A 95 % interval of the median should hold the true 36 ms in about 380 of 400 series. Taking the fades as
// independent it holds it in 227; widened by the blocks' design effect in 315. The rest is wander slower than a
// block of five, which one series of 40 fades cannot see: the README says so beside the figure.
TEST(SeriesIntervalsTest, WanderingFadesKeepTheTrueMedianInTheirIntervalFarMoreOften) {
    WanderingFades series;
    int widenedHolds = 0;
    int independentHolds = 0;
    const auto holds = [](const std::optional<timing::FadeTimeInterval>& interval) {
        return interval && interval->lower <= 36'000 && interval->upper >= 36'000;
    };
    for (int i = 0; i < kComparisons; ++i) {
        const std::vector<timing::FadeRecord> fades = series.NextPlain();
        widenedHolds += holds(timing::SeriesMedianInterval(fades, true));
        independentHolds += holds(timing::MedianInterval(timing::FadeTimesUnder(fades, true)));
    }
    EXPECT_GE(widenedHolds, 300);  // 75 %
    EXPECT_GE(widenedHolds - independentHolds, 60);
}

}  // namespace
