#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/FadeRecord.h"

namespace testing_fades {

inline constexpr std::int64_t kTrueMedianMicroseconds = 36'000;

// A state and how many fades run under it in a row.
struct StateBlock {
    bool compositionOn;
    int fades;
};

// Fades whose log times are independent and normal about log 36 ms, in the run order the blocks give, so a
// statistic sees whatever block structure a series runs. The engine's raw output is fixed by the standard and
// turned into normal numbers here (Box-Muller), so every library draws the same fades.
class IndependentFades {
public:
    IndependentFades(std::uint64_t seed, double logSpread) : engine_(seed), logSpread_(logSpread) {}

    timing::FadeRecord Next(bool compositionOn) {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) / 9007199254740993.0;
        const double u2 = static_cast<double>(engine_() >> 11) / 9007199254740992.0;
        const double normal = std::sqrt(-2 * std::log(u1)) * std::sin(2 * std::numbers::pi * u2);
        const auto microseconds =
            static_cast<std::int64_t>(static_cast<double>(kTrueMedianMicroseconds) * std::exp(logSpread_ * normal));
        return FadeWithOneSlowStep(compositionOn, 100, microseconds - 100 * (timing::kFadeSteps - 1));
    }

    std::vector<timing::FadeRecord> InOrder(const std::vector<StateBlock>& blocks) {
        std::vector<timing::FadeRecord> fades;
        for (const StateBlock& block : blocks) {
            for (int i = 0; i < block.fades; ++i) fades.push_back(Next(block.compositionOn));
        }
        return fades;
    }

    std::uint64_t Draw() { return engine_(); }

private:
    std::mt19937_64 engine_;
    double logSpread_;
};

}  // namespace testing_fades
