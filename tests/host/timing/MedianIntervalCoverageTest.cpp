#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "host/timing/IndependentFades.h"
#include "host/timing/WanderingSeries.h"
#include "timing/SeriesIntervals.h"
#include "timing/StoppingRule.h"

namespace {

using testing_fades::IndependentFades;
using testing_fades::kTrueMedianMicroseconds;
using testing_fades::StateBlock;
using Order = std::function<std::vector<StateBlock>(IndependentFades&)>;

constexpr bool kOff = false;
constexpr bool kOn = true;

bool Holds(const std::optional<timing::FadeTimeInterval>& interval) {
    return interval->lower <= kTrueMedianMicroseconds && interval->upper >= kTrueMedianMicroseconds;
}

constexpr int kFixtureBlock = 5;

// A plain series: blocks of up to five fades, all under one state.
Order Plain(int fades) {
    return [fades](IndependentFades&) {
        std::vector<StateBlock> blocks;
        for (int done = 0; done < fades; done += kFixtureBlock)
            blocks.push_back({kOn, std::min(kFixtureBlock, fades - done)});
        return blocks;
    };
}

// A comparison in blocks of up to five, the states leading in turn: A B, B A, A B, ...
Order BlocksOfFive(int fadesPerState) {
    return [fadesPerState](IndependentFades&) {
        std::vector<StateBlock> blocks;
        bool leader = kOff;
        for (int done = 0; done < fadesPerState; done += kFixtureBlock, leader = !leader) {
            const int size = std::min(kFixtureBlock, fadesPerState - done);
            blocks.push_back({leader, size});
            blocks.push_back({!leader, size});
        }
        return blocks;
    };
}

// A comparison in units of blocks of `length` fades, A B B A or B A A B, each unit's order drawn.
Order Units(int fadesPerState, int length) {
    return [fadesPerState, length](IndependentFades& draws) {
        std::vector<StateBlock> blocks;
        for (int done = 0; done < fadesPerState; done += 2 * length) {
            const bool a = (draws.Draw() & 1) != 0;
            for (const bool state : {a, !a, !a, a}) blocks.push_back({state, length});
        }
        return blocks;
    };
}

// Where the median's interval is given, it holds the true median at least 93 % of the time for independent fades
// (95 % promised, less the simulation's own noise), in every order a series runs its fades; below 100 fades a
// state, where no series can see far enough past the machine's wander, none is given, and from 100 on every
// series gets one when its fades are independent.
TEST(MedianIntervalCoverageTest, IndependentFadesInTheRunOrderOfASeries) {
    constexpr int kSeries = 500;
    const struct {
        const char* name;
        Order order;
        double leastGiven;  // share of the intervals asked for that are given
        double mostGiven;
    } cases[] = {
        {"plain, 6", Plain(6), 0.0, 0.0},
        {"plain, 99", Plain(99), 0.0, 0.0},
        {"plain, 100", Plain(100), 1.0, 1.0},
        {"plain, 200", Plain(200), 1.0, 1.0},
        {"blocks of five, 95 + 95", BlocksOfFive(95), 0.0, 0.0},
        {"blocks of five, 100 + 100", BlocksOfFive(100), 1.0, 1.0},
        {"units of single fades, 98 + 98", Units(98, 1), 0.0, 0.0},
        {"units of single fades, 100 + 100", Units(100, 1), 1.0, 1.0},
        {"units of two fades, 100 + 100", Units(100, 2), 1.0, 1.0},
        {"units of five fades, 100 + 100", Units(100, 5), 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndependentFades source(20261218, 0.1);
        int asked = 0;
        int given = 0;
        int held = 0;
        for (int i = 0; i < kSeries; ++i) {
            const std::vector<timing::FadeRecord> fades = source.InOrder(c.order(source));
            for (const bool state : {kOff, kOn}) {
                if (std::ranges::none_of(fades, [&](const timing::FadeRecord& f) { return f.compositionOn == state; }))
                    continue;
                ++asked;
                const std::optional<timing::FadeTimeInterval> interval = timing::SeriesMedianInterval(fades, state);
                if (!interval) continue;
                ++given;
                held += Holds(interval);
            }
        }
        EXPECT_GE(given, c.leastGiven * asked);
        EXPECT_LE(given, c.mostGiven * asked);
        if (given > 0) {
            EXPECT_GE(held, 0.93 * given) << held << " of " << given;
        }
    }
}

// Fades of one state whose log times wander about log 36 ms: a level that follows its last value with persistence
// 0.5 (autoregressive, spread 0.07) and each fade's own noise (spread 0.07), so that neighbouring fades correlate by
// 0.25 and the level's long-run spread leaves the true median at 36 ms.
class WanderingFades {
public:
    explicit WanderingFades(std::uint64_t seed) : normal_(seed, 1.0) {}

    timing::FadeRecord Next() {
        constexpr double kPersistence = 0.5;
        level_ = kPersistence * level_ + 0.07 * std::sqrt(1 - kPersistence * kPersistence) * LogNormalAsNormal();
        const double log = level_ + 0.07 * LogNormalAsNormal();
        const auto microseconds = static_cast<std::int64_t>(static_cast<double>(kTrueMedianMicroseconds) * std::exp(log));
        return testing_fades::FadeWithOneSlowStep(kOn, 100, microseconds - 100 * (timing::kFadeSteps - 1));
    }

private:
    // The independent source's log spread of 1 makes its fades exp(normal) times the true median.
    double LogNormalAsNormal() {
        return std::log(static_cast<double>(timing::FadeMicroseconds(normal_.Next(kOn))) / kTrueMedianMicroseconds);
    }

    IndependentFades normal_;
    double level_ = 0.0;
};

// Stopping once the interval is narrow enough picks the series whose interval came out narrow by chance; the
// interval it stops on, the ordinary one, must still hold the true median at least 93 % of the time (95 % promised,
// less the simulation's own noise: about 0.8 % either way over 1000 series). Fades are added five at a time, as a
// plain series checks, up to 200. Stopping on the printed interval itself passes here but fails the longer
// wander of WanderingCoverageTest below.
TEST(MedianIntervalCoverageTest, APlainSeriesStoppedWhenTheMedianIsKnown) {
    constexpr int kRuns = 1000;
    constexpr int kMostFades = 200;
    const struct {
        const char* name;
        double percent;
        std::function<timing::FadeRecord()> next;
        double leastStopped;  // share of the series that stop before their count
    } cases[] = {
        {"independent, within 5 %", 5.0,
         [source = std::make_shared<IndependentFades>(20261219, 0.1)] { return source->Next(kOn); }, 0.99},
        {"wandering, within 5 %", 5.0,
         [source = std::make_shared<WanderingFades>(20261221)] { return source->Next(); }, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int stopped = 0;
        int held = 0;
        for (int run = 0; run < kRuns; ++run) {
            std::vector<timing::FadeRecord> fades;
            bool known = false;
            while (!known && std::ssize(fades) < kMostFades) {
                for (int i = 0; i < timing::kFadesBetweenStopChecks; ++i) fades.push_back(c.next());
                known = timing::CheckStop(fades, false, c.percent, 0).known;
            }
            if (!known) continue;
            ++stopped;
            held += Holds(timing::SeriesMedianInterval(fades, kOn));
        }
        EXPECT_GE(stopped, c.leastStopped * kRuns);
        EXPECT_GE(held, 0.93 * stopped) << held << " of " << stopped;
    }
}

// Fades that wander, in every order a series runs them: a plain series and the per-state medians of comparisons
// in units of A B B A blocks of 1 to 5 fades. Wherever an interval is printed it holds the true median at least
// 93 % of the time: 95 % promised, less the simulation's own noise (binomial, about 0.7 % either way over 1000
// series at 95 %, 1.3 % over 300). Below 100 fades a state none is printed, and from there on most series get
// one (fewer on the strongest wander at 100, where a series may look too restless for its count).
class WanderingCoverageTest : public testing::TestWithParam<testing_fades::WanderShape> {};

TEST_P(WanderingCoverageTest, WhereverAnIntervalIsPrinted) {
    const testing_fades::WanderShape shape = GetParam();
    const struct {
        const char* name;
        int fadesPerState;
        int blockLength;  // 0 for a plain series
        int series;
        double leastGiven;
    } cases[] = {
        {"plain, 99", 99, 0, 300, 0.0},
        {"plain, 100", 100, 0, 1000, 0.6},
        {"plain, 200", 200, 0, 1000, 0.85},
        {"plain, 1000", 1000, 0, 300, 0.99},
        {"units of single fades, 98 + 98", 98, 1, 300, 0.0},
        {"units of single fades, 100 + 100", 100, 1, 1000, 0.6},
        {"units of two fades, 200 + 200", 200, 2, 500, 0.85},
        {"units of three fades, 102 + 102", 102, 3, 500, 0.6},
        {"units of four fades, 1000 + 1000", 1000, 4, 200, 0.99},
        {"units of five fades, 100 + 100", 100, 5, 500, 0.6},
    };
    testing_fades::WanderingSeries source(shape, 20270103);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        int given = 0;
        int held = 0;
        for (int i = 0; i < c.series; ++i) {
            std::vector<timing::FadeRecord> fades;
            if (c.blockLength == 0) {
                for (const std::int64_t time : source.Plain(c.fadesPerState))
                    fades.push_back(testing_fades::WanderingSeries::Fade(kOn, time));
            } else {
                fades = source.Comparison(c.fadesPerState, c.blockLength);
            }
            for (const bool state : {kOff, kOn}) {
                if (std::ranges::none_of(fades, [&](const timing::FadeRecord& f) { return f.compositionOn == state; }))
                    continue;
                ++asked;
                const std::optional<timing::FadeTimeInterval> interval = timing::SeriesMedianInterval(fades, state);
                if (!interval) continue;
                ++given;
                held += interval->lower <= testing_fades::kWanderingTrueMedian &&
                        interval->upper >= testing_fades::kWanderingTrueMedian;
            }
        }
        std::printf("%s, %s: given %d of %d, held %d (%.1f %%)\n", shape.name, c.name, given, asked, held,
                    given > 0 ? 100.0 * held / given : 0.0);
        EXPECT_GE(given, c.leastGiven * asked);
        if (c.leastGiven == 0.0) {
            EXPECT_EQ(given, 0);
        } else {
            EXPECT_GE(held, 0.93 * given) << held << " of " << given;
        }
    }
}

// A plain series stopped once the median is known within +/-`percent` %, looking every five fades, at most 1000:
// the interval printed at the stop holds the true median at least 93 % of the time (over 200 series, about 1.5 %
// either way at 95 %), and most series stop.
void ExpectCoverageWhenStopped(const testing_fades::WanderShape& shape, double percent) {
    constexpr int kRuns = 200;
    constexpr int kMostFades = 1000;
    testing_fades::WanderingSeries source(shape, 20270104);
    int stopped = 0;
    int held = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::vector<std::int64_t> times = source.Plain(kMostFades);
        std::vector<timing::FadeRecord> fades;
        bool known = false;
        while (!known && std::ssize(fades) < kMostFades) {
            for (int i = 0; i < timing::kFadesBetweenStopChecks; ++i)
                fades.push_back(testing_fades::WanderingSeries::Fade(kOn, times[fades.size()]));
            known = timing::CheckStop(fades, false, percent, 0).known;
        }
        if (!known) continue;
        ++stopped;
        const std::optional<timing::FadeTimeInterval> interval = timing::SeriesMedianInterval(fades, kOn);
        held += interval && interval->lower <= testing_fades::kWanderingTrueMedian &&
                interval->upper >= testing_fades::kWanderingTrueMedian;
    }
    std::printf("%s, stopped within %.0f %%: %d of %d stopped, held %d (%.1f %%)\n", shape.name, percent, stopped,
                kRuns, held, stopped > 0 ? 100.0 * held / stopped : 0.0);
    EXPECT_GE(stopped, kRuns / 2);
    EXPECT_GE(held, 0.93 * stopped) << held << " of " << stopped;
}

TEST_P(WanderingCoverageTest, APlainSeriesStoppedWithinTwoPerCent) { ExpectCoverageWhenStopped(GetParam(), 2.0); }

TEST_P(WanderingCoverageTest, APlainSeriesStoppedWithinFivePerCent) { ExpectCoverageWhenStopped(GetParam(), 5.0); }

INSTANTIATE_TEST_SUITE_P(Shapes, WanderingCoverageTest, testing::ValuesIn(testing_fades::kWanderShapes),
                         [](const testing::TestParamInfo<testing_fades::WanderShape>& info) {
                             return std::string(info.param.testName);
                         });

}  // namespace
