#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "timing/FadeRecord.h"

namespace testing_fades {

// How alike neighbouring fades are: log times that are an autoregressive level, keeping `persistence` of itself
// from fade to fade, plus noise of each fade's own, sized so that neighbouring fades correlate by
// `neighbourCorrelation` and the log times' whole spread is 0.099 (0.07 each for level and noise at 0.45).
// Under Wine neighbouring fades correlated by 0.2 (the program's own model, persistence 0.9) to 0.57 (an A/A
// run of 128 fades a state). The level starts from its long-run spread, so the true median is 36 ms throughout.
struct WanderShape {
    const char* name;
    const char* testName;
    double persistence;
    double neighbourCorrelation;
};

inline constexpr WanderShape kWanderShapes[] = {
    {"independent", "Independent", 0.9, 0.0},
    {"neighbours 0.2, persistence 0.9", "Neighbours20Persistence90", 0.9, 0.2},
    {"neighbours 0.57, persistence 0.9", "Neighbours57Persistence90", 0.9, 0.57},
    {"neighbours 0.2, persistence 0.95", "Neighbours20Persistence95", 0.95, 0.2},
};

inline constexpr std::int64_t kWanderingTrueMedian = 36'000;

class WanderingSeries {
public:
    WanderingSeries(WanderShape shape, std::uint64_t seed) : shape_(shape), engine_(seed) {
        constexpr double kLogVariance = 2 * 0.07 * 0.07;
        const double levelShare = shape.neighbourCorrelation / shape.persistence;
        levelSpread_ = std::sqrt(levelShare * kLogVariance);
        noiseSpread_ = std::sqrt((1 - levelShare) * kLogVariance);
    }

    // A fresh series of `fades` fades of one state, its log times rising by `logDriftPerFade` a fade.
    std::vector<std::int64_t> Plain(int fades, double logDriftPerFade = 0.0) {
        Start();
        std::vector<std::int64_t> times;
        for (int i = 0; i < fades; ++i) times.push_back(Next(logDriftPerFade * i));
        return times;
    }

    // A fresh comparison in units of four blocks of `length` fades, A B B A or B A A B, each unit's order drawn,
    // until each state has `fadesPerState` fades; both states' true median is the same.
    std::vector<timing::FadeRecord> Comparison(int fadesPerState, int length) {
        Start();
        std::vector<timing::FadeRecord> fades;
        for (int done = 0; done < fadesPerState; done += 2 * length) {
            const bool a = (engine_() >> 63) != 0;
            for (const bool on : {a, !a, !a, a}) {
                for (int i = 0; i < length; ++i) fades.push_back(Fade(on, Next(0.0)));
            }
        }
        return fades;
    }

    // Only the fade's time counts for its median, so the other 255 readings stay 0.
    static timing::FadeRecord Fade(bool on, std::int64_t microseconds) {
        timing::FadeRecord fade;
        fade.compositionOn = on;
        fade.elapsedTicksAfterStep.back() = 10 * microseconds;
        return fade;
    }

private:
    void Start() { level_ = levelSpread_ * Normal(); }

    std::int64_t Next(double logShift) {
        const double persistence = shape_.persistence;
        level_ = persistence * level_ + levelSpread_ * std::sqrt(1 - persistence * persistence) * Normal();
        return static_cast<std::int64_t>(static_cast<double>(kWanderingTrueMedian) *
                                         std::exp(level_ + noiseSpread_ * Normal() + logShift));
    }

    // Box-Muller from the engine's raw output, which the standard fixes, so every library draws the same fades.
    double Normal() {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) / 9007199254740993.0;
        const double u2 = static_cast<double>(engine_() >> 11) / 9007199254740992.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

    WanderShape shape_;
    std::mt19937_64 engine_;
    double levelSpread_ = 0.0;
    double noiseSpread_ = 0.0;
    double level_ = 0.0;
};

}  // namespace testing_fades
