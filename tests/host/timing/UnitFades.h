#pragma once
#include <cstdint>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/FadeRecord.h"

namespace testing_fades {

struct Block {
    bool compositionOn;
    std::vector<std::int64_t> microseconds;
};

// Fades in run order from units of blocks, numbered from `firstUnit`, each carrying `seed`; a fade whose state
// differs from the one before it is marked first after a switch.
inline std::vector<timing::FadeRecord> UnitFades(const std::vector<std::vector<Block>>& units,
                                                 std::uint32_t seed = 1, int firstUnit = 1) {
    std::vector<timing::FadeRecord> fades;
    int number = firstUnit;
    for (const std::vector<Block>& unit : units) {
        for (const Block& block : unit) {
            for (const std::int64_t time : block.microseconds) {
                timing::FadeRecord fade = FadeWithOneSlowStep(block.compositionOn, 100, time - 100 * (timing::kFadeSteps - 1));
                fade.unit = number;
                fade.seed = seed;
                fade.firstAfterSwitch = !fades.empty() && fades.back().compositionOn != block.compositionOn;
                fades.push_back(fade);
            }
        }
        ++number;
    }
    return fades;
}

}  // namespace testing_fades
