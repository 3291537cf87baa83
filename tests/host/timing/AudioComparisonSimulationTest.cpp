#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/ComparisonSchedule.h"
#include "timing/OffOnComparison.h"
#include "timing/SeriesAnalysis.h"

namespace {

// An audio thread's wakes during one fade, as under Wine on these machines: about 75 periods of 2.667 ms, each woken
// some 0.6 ms late with a spread of its own, the fade's level wandering from fade to fade, now and then a burst of
// host load that makes one wake tens of milliseconds late in either state; and, in the held state, a window system
// that holds the program's threads for 8 ms every 16 opacity assignments (about every 11 ms), so that the wake
// after each hold comes about 8 ms late and misses two or three periods.
struct AudioWakes {
    std::mt19937_64 engine;
    double level = 0.0;

    double Uniform() { return static_cast<double>(engine() >> 11) / 9007199254740992.0; }
    double Normal() {
        const double u1 = (static_cast<double>(engine() >> 11) + 1) / 9007199254740993.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * Uniform());
    }

    timing::AudioFade Fade(bool held) {
        level = 0.9 * level + 0.2 * std::sqrt(1 - 0.81) * Normal();
        std::vector<std::int64_t> lateness;
        timing::AudioFade fade;
        fade.probed = true;
        for (int period = 0; period < 75; ++period) {
            double microseconds = 600 * std::exp(level + 0.25 * Normal());
            if (held && period % 4 == 3) microseconds += 8000 * (0.9 + 0.2 * Uniform());
            if (Uniform() < 0.002) microseconds += 10000 + 30000 * Uniform();
            lateness.push_back(static_cast<std::int64_t>(microseconds));
            fade.missedPeriods += static_cast<std::int64_t>(microseconds / 2667);
        }
        fade.periods = 75;
        fade.worstLatenessMicroseconds = *std::ranges::max_element(lateness);
        std::ranges::sort(lateness);
        fade.percentile99LatenessMicroseconds = lateness[74];  // nearest rank: ceil(0.99 * 75) = 75
        return fade;
    }
};

double LogPercentile99(const timing::FadeRecord& fade) {
    return std::log(static_cast<double>(std::max<std::int64_t>(fade.audio.percentile99LatenessMicroseconds, 10)));
}
double LogMissedPlusOne(const timing::FadeRecord& fade) {
    return std::log(1.0 + static_cast<double>(fade.audio.missedPeriods));
}

struct Claims {
    int offLater = 0;
    int onLater = 0;
};

// 20 + 20 fades in ten units of blocks of one, the order drawn from the run's seed, as the program runs them.
Claims Compare(timing::FadeLogFigure figure, bool holdOn, bool holdOff, std::uint64_t seed, int runs) {
    AudioWakes wakes{std::mt19937_64(seed)};
    Claims claims;
    for (int run = 0; run < runs; ++run) {
        const timing::ComparisonSchedule schedule(static_cast<std::uint32_t>(run), 20, 1);
        std::vector<timing::FadeRecord> fades;
        for (int i = 0; i < schedule.Size(); ++i) {
            const bool on = schedule.At(i).stateA;
            timing::FadeRecord fade = testing_fades::FadeWithOneSlowStep(on, 700, 700);
            fade.unit = schedule.At(i).unit;
            fade.blockLength = 1;
            fade.audio = wakes.Fade(on ? holdOn : holdOff);
            fades.push_back(fade);
        }
        const auto comparison = timing::CompareOffOn(fades, figure);
        EXPECT_TRUE(comparison && comparison->interval);
        if (!comparison || !comparison->interval) continue;
        claims.offLater += comparison->interval->lower > 1.0;
        claims.onLater += comparison->interval->upper < 1.0;
    }
    return claims;
}

// The audio comparison is after each fade's worst lateness on a log scale. Beside it, in the same simulation, the
// fade's 99th-percentile lateness (with 75 periods a fade the nearest rank is its worst again, so it only differs
// on longer fades) and its missed periods (plus one, for the fades that miss none): all three catch the hold about
// alike, and the missed periods claim a difference that is not there a little more often, since a burst of load
// adds a whole count where it adds a log. The worst also says what a listener hears: the one late buffer that
// clicks. 500 comparisons each: at most 5 % false claims and two binomial standard errors (1 %), and the hold named
// in at least 18 of 20 (90 %) of the comparisons.
TEST(AudioComparisonSimulationTest, TheWorstLatenessNamesAHoldingStateAndClaimsNoneWithout) {
    constexpr int kRuns = 500;
    const struct {
        const char* name;
        timing::FadeLogFigure figure;
    } figures[] = {
        {"worst lateness", timing::FadeLogWorstLateness},
        {"99th percentile", LogPercentile99},
        {"missed periods", LogMissedPlusOne},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(f.name);
        const Claims neither = Compare(f.figure, false, false, 20270103, kRuns);
        const Claims both = Compare(f.figure, true, true, 20270104, kRuns);
        const Claims heldOn = Compare(f.figure, true, false, 20270105, kRuns);
        const Claims heldOff = Compare(f.figure, false, true, 20270106, kRuns);
        std::printf("[ figures  ] %s: A/A claims %d, both held claims %d, held on named %d (off %d), held off named "
                    "%d of %d\n",
                    f.name, neither.offLater + neither.onLater, both.offLater + both.onLater, heldOn.onLater,
                    heldOn.offLater, heldOff.offLater, kRuns);
        if (f.figure != timing::FadeLogWorstLateness) continue;
        EXPECT_LE(neither.offLater + neither.onLater, 30);
        EXPECT_LE(both.offLater + both.onLater, 30);
        EXPECT_GE(heldOn.onLater, 450);
        EXPECT_EQ(heldOn.offLater, 0);
        EXPECT_GE(heldOff.offLater, 450);
        EXPECT_EQ(heldOff.onLater, 0);
    }
}

}  // namespace
