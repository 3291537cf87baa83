#pragma once
#include <cstdint>
#include <vector>

namespace testing_fades {

// base + i × perFade + (i × multiplier mod modulus) for i = 1..count: times scattered without a pattern a
// statistic would notice, written the same way in R, where the expected values of the tables come from.
inline std::vector<std::int64_t> FormulaTimes(int count, std::int64_t base, std::int64_t perFade,
                                              std::int64_t multiplier, std::int64_t modulus) {
    std::vector<std::int64_t> values;
    for (int i = 1; i <= count; ++i) values.push_back(base + i * perFade + i * multiplier % modulus);
    return values;
}

}  // namespace testing_fades
