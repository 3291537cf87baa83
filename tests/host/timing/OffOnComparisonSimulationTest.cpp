#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/timing/WanderingComparison.h"
#include "timing/OffOnComparison.h"
#include "timing/StoppingRule.h"

namespace {

using testing_fades::Wander;
using testing_fades::WanderingComparison;

// Wander from slight to strong, over the range that A/A runs under Wine show, each with a steady drift and bursts
// of load.
const struct {
    const char* name;
    Wander wander;
} kWanders[] = {
    {"lag-1 correlation about 0.15", {.persistence = 0.6, .levelSpread = 0.05, .noiseSpread = 0.087}},
    {"lag-1 correlation about 0.45", {.persistence = 0.9, .levelSpread = 0.07, .noiseSpread = 0.07}},
    {"lag-1 correlation about 0.6, slow wander", {.persistence = 0.97, .levelSpread = 0.09, .noiseSpread = 0.07}},
};

struct Tally {
    int runs = 0;
    int holds = 0;  // the interval holds the true ratio
    int offFaster = 0;
    int onFaster = 0;
    std::vector<double> widths;  // upper - lower

    void Count(const timing::OffOnComparison& comparison, double trueRatio) {
        ASSERT_TRUE(comparison.interval);
        const auto [lower, upper] = *comparison.interval;
        ++runs;
        holds += lower <= trueRatio && trueRatio <= upper;
        offFaster += upper < 1.0;
        onFaster += lower > 1.0;
        widths.push_back(upper - lower);
    }
    double MedianWidth() {
        std::ranges::sort(widths);
        return widths[widths.size() / 2];
    }
};

constexpr int kRuns = 1000;

// 20 + 20 fades in ten units of blocks of one. With no difference the interval holds 1 and so claims nothing in
// 95 % of comparisons: at most 5 %, with two binomial standard errors (0.7 %) for the simulation's own noise.
TEST(OffOnComparisonSimulationTest, TwentyAndTwentyWithoutADifferenceRarelyClaimOne) {
    for (const auto& w : kWanders) {
        SCOPED_TRACE(w.name);
        WanderingComparison comparisons(w.wander, 20261218);
        Tally tally;
        for (int i = 0; i < kRuns; ++i) tally.Count(*timing::CompareOffOn(comparisons.Comparison(10, 1, 1.0)), 1.0);
        std::printf("[ figures  ] %s: A/A 20 + 20: %d of %d claimed a difference, median width %.3f\n", w.name,
                    tally.offFaster + tally.onFaster, tally.runs, tally.MedianWidth());
        EXPECT_LE(tally.offFaster + tally.onFaster, 64);
        EXPECT_GE(tally.offFaster + tally.onFaster, 30) << "no longer a 95 % interval";
    }
}

// "On" 10 % slower: off/on 1/1.1. The interval holds the truth in 95 % and names off faster in most comparisons.
TEST(OffOnComparisonSimulationTest, TwentyAndTwentyFindATenPerCentDifference) {
    for (const auto& w : kWanders) {
        SCOPED_TRACE(w.name);
        WanderingComparison comparisons(w.wander, 20261219);
        Tally tally;
        for (int i = 0; i < kRuns; ++i) {
            tally.Count(*timing::CompareOffOn(comparisons.Comparison(10, 1, 1 / 1.1)), 1 / 1.1);
        }
        std::printf("[ figures  ] %s: on 10 %% slower, 20 + 20: holds %d, off faster %d of %d\n", w.name,
                    tally.holds, tally.offFaster, tally.runs);
        EXPECT_GE(tally.holds, 936);
        EXPECT_GE(tally.offFaster, 600);
        EXPECT_EQ(tally.onFaster, 0);
    }
}

// Asked for the ratio within +/- `percent`, a comparison of units of blocks of one looks as the series runs and
// stops as soon as the rule lets it, or at 500 units. Within +/-5 % stops soonest, where looking early costs
// most; +/-2 % takes minutes under the sanitizers and is left to the bench. The stopped interval must still hold the truth in at least
// 93 % of runs, with and without an effect, and claim a difference that is not there in at most 5 %. Stopping the
// moment the spread looked small, without the rule's caution, held it in 271 of 300 with the least wander.
TEST(OffOnComparisonSimulationTest, StoppedWhenKnownTheIntervalStillHoldsTheTruth) {
    constexpr int kStoppedRuns = 300;
    const struct {
        const Wander& wander;
        const char* name;
        double percent;
    } settings[] = {
        {kWanders[0].wander, kWanders[0].name, 5.0},
        {kWanders[1].wander, kWanders[1].name, 5.0},
        {kWanders[2].wander, kWanders[2].name, 5.0},
    };
    for (const auto& setting : settings) {
        for (const double truth : {1.0, 1 / 1.1}) {
            SCOPED_TRACE(testing::Message() << setting.name << ", off/on " << truth << ", within " << setting.percent);
            WanderingComparison comparisons(setting.wander, 20261220);
            Tally tally;
            std::vector<double> fadesPerState;
            for (int i = 0; i < kStoppedRuns; ++i) {
                comparisons.Start();
                std::vector<timing::FadeRecord> fades;
                do {
                    fades = comparisons.AddUnit(1, truth);
                } while (!timing::ResultKnownWithin(fades, true, setting.percent) && fades.size() < 2000);
                tally.Count(*timing::CompareOffOn(fades), truth);
                fadesPerState.push_back(static_cast<double>(fades.size()) / 2);
            }
            std::ranges::sort(fadesPerState);
            std::printf("[ figures  ] %s, off/on %.3f, within %.0f %%: holds %d of %d, claims off %d on %d, median "
                        "%.0f fades per state, median width %.3f\n",
                        setting.name, truth, setting.percent, tally.holds, tally.runs, tally.offFaster,
                        tally.onFaster, fadesPerState[fadesPerState.size() / 2], tally.MedianWidth());
            std::fflush(stdout);
            EXPECT_GE(tally.holds, 279);  // 93 %
            if (truth == 1.0) {
                EXPECT_LE(tally.offFaster + tally.onFaster, 22);  // 5 % and two binomial standard errors
            }
        }
    }
}

}  // namespace
