#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/FadeRecord.h"

namespace testing_fades {

// How the log fade times of a simulated comparison move: a level that wanders from fade to fade (autoregressive),
// noise of each fade's own, a steady drift, and bursts of load that slow a few fades in a row. Lag-1 correlation
// of the log times is persistence × levelSpread² / (levelSpread² + noiseSpread²) without drift and bursts.
struct Wander {
    double persistence = 0.9;
    double levelSpread = 0.07;
    double noiseSpread = 0.07;
    double driftPerFade = 0.001;
    double burstChance = 0.02;  // per fade, that a burst begins
    int burstFades = 3;
    double burstSlowdown = 0.5;  // on the log time
    // Added to the log time of the fade just after a switch into that state: a desktop that settles after it.
    double settlingIntoOn = 0.0;
    double settlingIntoOff = 0.0;
};

// Comparisons run as the program runs them: units of A B B A or B A A B blocks of `blockLength` fades, each
// unit's order drawn at random, numbered from 1, the first fade after each switch marked; with settling fades, as
// where a switch is slow, each switch is followed by one more fade, marked as settling, before the block's. Off's
// true times are on's times `offOverOn`.
class WanderingComparison {
public:
    WanderingComparison(Wander wander, std::uint64_t seed, bool settlingFades = false)
        : wander_(wander), engine_(seed), settlingFades_(settlingFades) {}

    void Start() {
        level_ = wander_.levelSpread * Normal();
        fadesSoFar_ = 0;
        burstLeft_ = 0;
        units_ = 0;
        fades_.clear();
    }

    // Adds one unit to the comparison under way.
    const std::vector<timing::FadeRecord>& AddUnit(int blockLength, double offOverOn) {
        const bool first = (engine_() >> 63) != 0;
        ++units_;
        for (const bool on : {first, !first, !first, first}) {
            if (settlingFades_ && (fades_.empty() || fades_.back().compositionOn != on)) Add(on, offOverOn, blockLength, true);
            for (int i = 0; i < blockLength; ++i) Add(on, offOverOn, blockLength, false);
        }
        return fades_;
    }

    std::vector<timing::FadeRecord> Comparison(int units, int blockLength, double offOverOn) {
        Start();
        for (int unit = 0; unit < units; ++unit) AddUnit(blockLength, offOverOn);
        return fades_;
    }

    std::uint32_t Seed() const { return 3'141'592'653u; }

private:
    void Add(bool on, double offOverOn, int blockLength, bool settling) {
        const double persistence = wander_.persistence;
        level_ = persistence * level_ + wander_.levelSpread * std::sqrt(1 - persistence * persistence) * Normal();
        if (burstLeft_ == 0 && Uniform() < wander_.burstChance) burstLeft_ = wander_.burstFades;
        const bool switched = fades_.empty() || fades_.back().compositionOn != on;
        double log = level_ + wander_.noiseSpread * Normal() + wander_.driftPerFade * fadesSoFar_;
        if (burstLeft_ > 0) {
            --burstLeft_;
            log += wander_.burstSlowdown;
        }
        if (switched) log += on ? wander_.settlingIntoOn : wander_.settlingIntoOff;
        if (!on) log += std::log(offOverOn);
        const auto microseconds = static_cast<std::int64_t>(36'000 * std::exp(log));
        timing::FadeRecord fade = FadeWithOneSlowStep(on, 100, microseconds - 100 * (timing::kFadeSteps - 1));
        fade.unit = units_;
        fade.seed = Seed();
        fade.firstAfterSwitch = switched;
        fade.settling = settling;
        fade.blockLength = blockLength;
        fades_.push_back(fade);
        ++fadesSoFar_;
    }

    double Uniform() { return static_cast<double>(engine_() >> 11) / 9007199254740992.0; }

    // Box-Muller from the engine's raw output, which the standard fixes, so every library draws the same fades.
    double Normal() {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) / 9007199254740993.0;
        const double u2 = Uniform();
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

    Wander wander_;
    std::mt19937_64 engine_;
    bool settlingFades_;
    double level_ = 0.0;
    int fadesSoFar_ = 0;
    int burstLeft_ = 0;
    int units_ = 0;
    std::vector<timing::FadeRecord> fades_;
};

}  // namespace testing_fades
