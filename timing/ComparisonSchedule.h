#pragma once
#include <cstdint>
#include <vector>

namespace timing {

// The order of a comparison's fades. The slow wander of fade times cancels out of a unit of four blocks, A B B A
// or B A A B (A the state composition was found in), and each unit's order is drawn from the seed, so neither
// state runs more often first after a switch or late in a unit. One seed gives one order everywhere.
class ComparisonSchedule {
public:
    // Whole units of blockLength fades a block until each state has fadesPerState. Where fadesPerState is no
    // multiple of 2 * blockLength, the last unit holds the rest, r fades a state, as blocks of ceil(r / 2) and
    // floor(r / 2) in the same order (with r = 1 just one fade of each state).
    ComparisonSchedule(std::uint32_t seed, int fadesPerState, int blockLength);

    struct Slot {
        int unit = 0;          // from 1
        bool stateA = false;   // else B
    };
    // The slot of the comparison's counted fade `index`, from 0 to 2 * fadesPerState - 1.
    Slot At(int index) const { return slots_.at(static_cast<std::size_t>(index)); }
    int Size() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<Slot> slots_;
};

// Whether unit `unit` (from 1) of the series with this seed runs A B B A (true) or B A A B. Written here, not taken
// from the standard library, whose generators and distributions may differ from build to build.
bool UnitStartsWithA(std::uint32_t seed, int unit);

}  // namespace timing
