/*
 * Lays out every slot once, in the constructor, as up to four runs a unit, the leading state
 * coming from the top bit of a hash of seed and unit number. Nothing else enters that hash, so a
 * unit's order can be worked out again alone and does not depend on how many fades are asked for.
 */
#include "timing/ComparisonSchedule.h"

#include <algorithm>

namespace timing {
namespace {

// A Weyl sequence through a 32-bit integer mixer: every seed, 0 included, gives a well-spread stream.
std::uint32_t Draw(std::uint32_t seed, int index) {
    std::uint32_t z = seed + 0x9E3779B9u * static_cast<std::uint32_t>(index);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

bool UnitStartsWithA(std::uint32_t seed, int unit) { return (Draw(seed, unit) >> 31) == 0; }

ComparisonSchedule::ComparisonSchedule(std::uint32_t seed, int fadesPerState, int blockLength) {
    const int perUnit = 2 * blockLength;
    // blockLength must be at least 1, or `left` never shrinks. With blockLength 2 and 5 fades a
    // state, unit 1 takes 4 as blocks of 2 and 2; unit 2 takes the last 1 as blocks of 1 and 0.
    for (int unit = 1, left = fadesPerState; left > 0; ++unit, left -= perUnit) {
        const int inUnit = std::min(perUnit, left);
        const int firstBlocks = (inUnit + 1) / 2;
        const int lastBlocks = inUnit - firstBlocks;
        const bool leader = UnitStartsWithA(seed, unit);
        const auto add = [&](int count, bool stateA) { slots_.insert(slots_.end(), count, Slot{unit, stateA}); };
        add(firstBlocks, leader);
        add(firstBlocks, !leader);
        add(lastBlocks, !leader);
        add(lastBlocks, leader);
    }
}

}  // namespace timing
