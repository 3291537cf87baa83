#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/timing/WanderingComparison.h"
#include "timing/OffOnComparison.h"
#include "timing/SeriesAnalysis.h"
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
        int fewestUnits;
    } settings[] = {
        {kWanders[0].wander, kWanders[0].name, 5.0, timing::FewestUnitsBeforeStopping(500)},
        {kWanders[1].wander, kWanders[1].name, 5.0, timing::FewestUnitsBeforeStopping(500)},
        {kWanders[2].wander, kWanders[2].name, 5.0, timing::FewestUnitsBeforeStopping(500)},
        // The default 20 a state give 10 units, and the rule may stop from the sixth.
        {kWanders[0].wander, kWanders[0].name, 10.0, timing::FewestUnitsBeforeStopping(10)},
        {kWanders[1].wander, kWanders[1].name, 10.0, timing::FewestUnitsBeforeStopping(10)},
        {kWanders[2].wander, kWanders[2].name, 10.0, timing::FewestUnitsBeforeStopping(10)},
    };
    for (const auto& setting : settings) {
        for (const double truth : {1.0, 1 / 1.1}) {
            SCOPED_TRACE(testing::Message() << setting.name << ", off/on " << truth << ", within " << setting.percent
                                            << ", from " << setting.fewestUnits << " units");
            WanderingComparison comparisons(setting.wander, 20261220);
            const std::size_t mostFades = setting.fewestUnits < timing::kMostUnitsBeforeStopping ? 40 : 2000;
            Tally tally;
            std::vector<double> fadesPerState;
            for (int i = 0; i < kStoppedRuns; ++i) {
                comparisons.Start();
                std::vector<timing::FadeRecord> fades;
                do {
                    fades = comparisons.AddUnit(1, truth);
                } while (!timing::CheckStop(fades, true, setting.percent, setting.fewestUnits).known &&
                         fades.size() < mostFades);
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

// Where a switch redraws the desktop, the fade after it may run slower, and after switching into one state only.
// Every switch is then followed by a settling fade that no figure counts, decided before any fade has run, in both
// states alike. With a disturbance of 0.06 or 0.10 on the log time after switching into "on" only, and no true
// difference, the comparisons claim one in at most 5 % (and two binomial standard errors) and their intervals hold
// the truth in at least 93 %, at blocks of one (20 + 20 fades) and of three (60 + 60); the same comparisons with
// the first fade after each switch counted break that promise at 0.10 (the medians of blocks of three shrug off
// some of it), so the fixture does disturb.
TEST(OffOnComparisonSimulationTest, ASettlingFadeAfterEverySwitchKeepsADisturbanceIntoOneStateOut) {
    constexpr int kBurnInRuns = 500;
    for (const auto& w : kWanders) {
        for (const double disturbance : {0.06, 0.10}) {
            for (const int blockLength : {1, 3}) {
                SCOPED_TRACE(testing::Message() << w.name << ", into on " << disturbance << ", blocks of "
                                                << blockLength);
                Wander wander = w.wander;
                wander.settlingIntoOn = disturbance;
                WanderingComparison settled(wander, 20270103, true);
                WanderingComparison unsettled(wander, 20270103, false);
                Tally withSettling;
                Tally without;
                for (int i = 0; i < kBurnInRuns; ++i) {
                    withSettling.Count(
                        *timing::CompareOffOn(timing::CountedFades(settled.Comparison(10, blockLength, 1.0))), 1.0);
                    without.Count(*timing::CompareOffOn(unsettled.Comparison(10, blockLength, 1.0)), 1.0);
                }
                const int claims = withSettling.offFaster + withSettling.onFaster;
                const int claimsWithout = without.offFaster + without.onFaster;
                std::printf("[ figures  ] %s, into on %.2f, blocks of %d: with settling fades %d of %d claimed, "
                            "held %d; counting them %d claimed\n",
                            w.name, disturbance, blockLength, claims, withSettling.runs, withSettling.holds,
                            claimsWithout);
                EXPECT_LE(claims, 35);  // 5 % and two binomial standard errors
                EXPECT_GE(withSettling.holds, 465);  // 93 %
                if (disturbance >= 0.10) EXPECT_GT(claimsWithout, 35);
            }
        }
    }
}

}  // namespace
