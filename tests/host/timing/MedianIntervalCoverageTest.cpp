#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "host/timing/IndependentFades.h"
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

// A plain series: blocks of up to five fades, all under one state.
Order Plain(int fades) {
    return [fades](IndependentFades&) {
        std::vector<StateBlock> blocks;
        for (int done = 0; done < fades; done += timing::kFadesPerBlock)
            blocks.push_back({kOn, std::min(timing::kFadesPerBlock, fades - done)});
        return blocks;
    };
}

// A comparison in blocks of up to five, the states leading in turn: A B, B A, A B, ...
Order BlocksOfFive(int fadesPerState) {
    return [fadesPerState](IndependentFades&) {
        std::vector<StateBlock> blocks;
        bool leader = kOff;
        for (int done = 0; done < fadesPerState; done += timing::kFadesPerBlock, leader = !leader) {
            const int size = std::min(timing::kFadesPerBlock, fadesPerState - done);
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
// (95 % promised, less the simulation's own noise); where the blocks cannot tell how alike neighbouring fades
// are (fewer than three degrees of freedom between them), no interval is given rather than one that may be too
// narrow.
TEST(MedianIntervalCoverageTest, IndependentFadesInTheRunOrderOfASeries) {
    constexpr int kSeries = 500;
    const struct {
        const char* name;
        Order order;
        double leastGiven;  // share of the intervals asked for that are given
        double mostGiven;
    } cases[] = {
        {"plain, 6", Plain(6), 0.0, 0.0},
        {"plain, 15: three blocks", Plain(15), 0.0, 0.0},
        {"plain, 16: four blocks", Plain(16), 0.99, 1.0},
        {"plain, 40", Plain(40), 1.0, 1.0},
        {"blocks of five, 10 + 10", BlocksOfFive(10), 0.0, 0.0},
        {"blocks of five, 12 + 12", BlocksOfFive(12), 0.95, 1.0},
        {"blocks of five, 20 + 20", BlocksOfFive(20), 1.0, 1.0},
        {"units of single fades, 6 + 6", Units(6, 1), 0.5, 1.0},
        {"units of single fades, 8 + 8", Units(8, 1), 0.95, 1.0},
        {"units of single fades, 20 + 20", Units(20, 1), 1.0, 1.0},
        {"units of two fades, 12 + 12", Units(12, 2), 0.95, 1.0},
        {"units of five fades, 20 + 20", Units(20, 5), 1.0, 1.0},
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
        if (given > 0) EXPECT_GE(held, 0.93 * given) << held << " of " << given;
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
// plain series checks, up to 200. Stopping on the ordinary interval itself fails the wandering row.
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
                for (int i = 0; i < timing::kFadesPerBlock; ++i) fades.push_back(c.next());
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

}  // namespace
