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

// Fades in run order from units of blocks, numbered from `firstUnit`, each carrying `seed` and its unit's first
// block's length as the comparison's; a fade whose state differs from the one before it is marked first after a
// switch.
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
                fade.blockLength = static_cast<int>(unit.front().microseconds.size());
                fade.firstAfterSwitch = !fades.empty() && fades.back().compositionOn != block.compositionOn;
                fades.push_back(fade);
            }
        }
        ++number;
    }
    return fades;
}

// Four units of blocks of one with off about 10 % faster: the off/on comparison's table works out their figures.
inline std::vector<std::vector<Block>> FourUnitsOffFaster() {
    constexpr bool kOff = false;
    constexpr bool kOn = true;
    return {
        {{kOff, {36000}}, {kOn, {40000}}, {kOn, {40500}}, {kOff, {36400}}},
        {{kOn, {41000}}, {kOff, {37000}}, {kOff, {36100}}, {kOn, {40200}}},
        {{kOn, {39000}}, {kOff, {36900}}, {kOff, {38000}}, {kOn, {40800}}},
        {{kOff, {35500}}, {kOn, {39900}}, {kOn, {41200}}, {kOff, {36300}}},
    };
}

}  // namespace testing_fades
