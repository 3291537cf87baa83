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

// Series of 40 fades in blocks of five whose log times are a level that wanders from fade to fade
// (autoregressive, 0.9 a fade, spread 0.07) plus noise of its own (spread 0.07), wandering as fades under Wine do.
class WanderingFades {
public:
    // Eight blocks of five fades of one state: a plain series of 40 fades whose true median is 36 ms.
    std::vector<timing::FadeRecord> NextPlain() {
        constexpr int kBlocks = 8;
        constexpr double kPersistence = 0.9;
        constexpr double kLevelSpread = 0.07;
        constexpr double kNoiseSpread = 0.07;
        std::vector<timing::FadeRecord> fades;
        double level = kLevelSpread * Normal();
        for (int fade = 0; fade < kBlocks * timing::kFadesPerBlock; ++fade) {
            level = kPersistence * level + kLevelSpread * std::sqrt(1 - kPersistence * kPersistence) * Normal();
            const double microseconds = 36'000 * std::exp(level + kNoiseSpread * Normal());
            fades.push_back(testing_fades::FadeWithOneSlowStep(
                true, 100, static_cast<std::int64_t>(microseconds) - 100 * (timing::kFadeSteps - 1)));
        }
        return fades;
    }

private:
    // Box-Muller from the engine's raw output, which the standard fixes, so every library draws the same fades.
    double Normal() {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) / 9007199254740993.0;
        const double u2 = static_cast<double>(engine_() >> 11) / 9007199254740992.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

    std::mt19937_64 engine_{20261215};
};

constexpr int kSeries = 400;

// A 95 % interval of the median should hold the true 36 ms in about 380 of 400 series. Taking the fades as
// independent falls far short; the blocks' design effect wins most of that back. What it cannot win is wander
// slower than a block of five, which one series of 40 fades cannot see: docs/statistics.md says so.
TEST(SeriesIntervalsTest, WanderingFadesKeepTheTrueMedianInTheirIntervalFarMoreOften) {
    WanderingFades series;
    int widenedHolds = 0;
    int independentHolds = 0;
    const auto holds = [](const std::optional<timing::FadeTimeInterval>& interval) {
        return interval && interval->lower <= 36'000 && interval->upper >= 36'000;
    };
    for (int i = 0; i < kSeries; ++i) {
        const std::vector<timing::FadeRecord> fades = series.NextPlain();
        widenedHolds += holds(timing::SeriesMedianInterval(fades, true));
        independentHolds += holds(timing::MedianInterval(timing::FadeTimesUnder(fades, true)));
    }
    EXPECT_GE(widenedHolds, 300);  // 75 %
    EXPECT_GE(widenedHolds - independentHolds, 60);
}

}  // namespace
