#include "timing/FadeTimeRatio.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace timing {
namespace {

constexpr int kExactBelow = 50;
constexpr double kTailProbability = 0.025;
constexpr double kNormalQuantile = 1.959964;

// The number of ways to reach each U = 0..mn are the coefficients of the Gaussian binomial [m+n choose m],
// built one factor (1 - q^(n+j)) / (1 - q^j) at a time; past mn they are not needed, and cutting them off
// does not change the lower ones. Doubles hold the counts (up to about 10^29 here) closely enough for a tail.
int ExactMosesRank(int m, int n) {
    const int most = m * n;
    std::vector<double> ways(static_cast<std::size_t>(most) + 1, 0.0);
    ways[0] = 1.0;
    for (int j = 1; j <= m; ++j) {
        for (int u = most; u >= n + j; --u) ways[u] -= ways[u - n - j];
        for (int u = j; u <= most; ++u) ways[u] += ways[u - j];
    }
    double all = 0.0;
    for (const double count : ways) all += count;
    double lowerTail = 0.0;
    int rank = 0;
    for (int u = 0; u <= most; ++u) {
        lowerTail += ways[u];
        if (lowerTail > kTailProbability * all) break;
        rank = u + 1;
    }
    return rank;
}

int NormalMosesRank(int m, int n) {
    const double mn = static_cast<double>(m) * n;
    return static_cast<int>(std::floor(mn / 2 - kNormalQuantile * std::sqrt(mn * (m + n + 1) / 12)));
}

}  // namespace

int MosesRank(int offCount, int onCount) {
    if (offCount < 1 || onCount < 1) return 0;
    const int rank = offCount < kExactBelow && onCount < kExactBelow ? ExactMosesRank(offCount, onCount)
                                                                      : NormalMosesRank(offCount, onCount);
    return std::max(rank, 0);
}

std::optional<OffOnRatio> OffOnFadeRatio(std::span<const std::int64_t> offMicroseconds,
                                         std::span<const std::int64_t> onMicroseconds) {
    if (offMicroseconds.empty() || onMicroseconds.empty()) return std::nullopt;
    const auto positive = [](std::int64_t microseconds) { return microseconds > 0; };
    if (!std::all_of(offMicroseconds.begin(), offMicroseconds.end(), positive) ||
        !std::all_of(onMicroseconds.begin(), onMicroseconds.end(), positive)) {
        return std::nullopt;
    }
    std::vector<double> logOn;
    logOn.reserve(onMicroseconds.size());
    for (const std::int64_t on : onMicroseconds) logOn.push_back(std::log(static_cast<double>(on)));
    std::vector<double> differences;
    differences.reserve(offMicroseconds.size() * onMicroseconds.size());
    for (const std::int64_t off : offMicroseconds) {
        const double logOff = std::log(static_cast<double>(off));
        for (const double on : logOn) differences.push_back(logOff - on);
    }

    // Up to a million differences: each rank is placed by nth_element, never a full sort. The interval's ends
    // lie on either side of the middle, so once the middle is placed each is looked for in its own half.
    const auto begin = differences.begin();
    const auto end = differences.end();
    const std::size_t count = differences.size();
    const auto middle = begin + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(begin, middle, end);
    const double lowerMiddle = count % 2 != 0 ? *middle : *std::max_element(begin, middle);
    OffOnRatio ratio{std::exp((lowerMiddle + *middle) / 2), std::nullopt};
    const int rank = MosesRank(static_cast<int>(offMicroseconds.size()), static_cast<int>(onMicroseconds.size()));
    if (rank >= 1) {
        const auto lower = begin + (rank - 1);
        const auto upper = end - rank;
        std::nth_element(begin, lower, middle);
        std::nth_element(middle, upper, end);
        ratio.interval = RatioInterval{std::exp(*lower), std::exp(*upper)};
    }
    return ratio;
}

}  // namespace timing
