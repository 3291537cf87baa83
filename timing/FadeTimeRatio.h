#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace timing {

struct RatioInterval {
    double lower = 1.0;
    double upper = 1.0;
};

// The typical ratio of fade times under Aero Glass off to those under on, with its 95 % interval.
struct OffOnRatio {
    double estimate = 1.0;
    std::optional<RatioInterval> interval;  // none with too few fades
};

// The Hodges-Lehmann estimate of the shift between log(off) and log(on) times, the median of all m × n
// differences log(off_i) - log(on_j), taken back to a ratio: exp(shift). Its 95 % interval is Moses's from the
// same sorted differences D(1) <= ... <= D(mn): [D(C), D(mn+1-C)], C the largest rank with
// P(U <= C-1) <= 0.025 for the Mann-Whitney U of m and n values under "no shift". While both counts are below
// 50 that tail is exact; from 50 on it is the normal approximation
// C = floor(mn/2 - 1.959964 sqrt(mn(m+n+1)/12)). The method assumes only that one state's times are the
// other's scaled, whatever their distribution, and it is deterministic: the same data give the same figures.
// With too few fades C is below 1 (2 + 2 and 3 + 3 fades; 4 + 4 and 3 + 5 suffice) and there is no interval.
// Nothing at all without fades in both states or with a time that is not positive.
//
// Moses's tail counts every fade as independent of the others. A design effect above 1 says they are not (see
// BlockDesignEffect): U's variance is then that many times larger, and C comes from the normal approximation
// with the variance multiplied by it, whatever the counts.
int MosesRank(int offCount, int onCount, double designEffect = 1.0);
std::optional<OffOnRatio> OffOnFadeRatio(std::span<const std::int64_t> offMicroseconds,
                                         std::span<const std::int64_t> onMicroseconds, double designEffect = 1.0);

}  // namespace timing
