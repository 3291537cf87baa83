#pragma once
#include <cstdint>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "timing/FadeRecord.h"

namespace testing_fades {

// The 10 + 10 "on all slower" row of the ratio table (off/on 0.8969, 95 % interval 0.8919 to 0.9015) run as a
// comparison does, in five units A B B A of single fades, off first. Each run of two fades of a state holds its
// state's i-th lowest and i-th highest time, so every block's mean rank is its state's but the first and last
// fade's (ranks 5 and 6 of off).
inline std::vector<timing::FadeRecord> OnAllSlowerInUnits() {
    const struct {
        std::int64_t off[2];
        std::int64_t on[2];
    } units[] = {{{36080, 36010}, {40020, 40900}},
                 {{36970, 36030}, {40070, 40530}},
                 {{36350, 36040}, {40180, 40455}},
                 {{36260, 36050}, {40185, 40450}},
                 {{36150, 36090}, {40230, 40280}}};
    std::vector<timing::FadeRecord> fades;
    int unit = 0;
    for (const auto& u : units) {
        ++unit;
        for (const auto& [on, time] : {std::pair{false, u.off[0]}, std::pair{true, u.on[0]}, std::pair{true, u.on[1]},
                                       std::pair{false, u.off[1]}}) {
            fades.push_back(FadeWithOneSlowStep(on, 100, time - 100 * (timing::kFadeSteps - 1)));
            fades.back().unit = unit;
            fades.back().blockLength = 1;
        }
    }
    return fades;
}

}  // namespace testing_fades
