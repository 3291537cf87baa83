#include "timing/FadeTimeRatio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "timing/NormalQuantile.h"

namespace timing {
namespace {

constexpr int kExactBelow = 50;
constexpr double kTailProbability = 0.025;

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

int NormalMosesRank(int m, int n, double varianceFactor) {
    const double mn = static_cast<double>(m) * n;
    return static_cast<int>(
        std::floor(mn / 2 - kNormalQuantile95 * std::sqrt(varianceFactor * mn * (m + n + 1) / 12)));
}

std::vector<double> SortedLogarithms(std::span<const std::int64_t> microseconds) {
    std::vector<double> logarithms;
    logarithms.reserve(microseconds.size());
    for (const std::int64_t time : microseconds) logarithms.push_back(std::log(static_cast<double>(time)));
    std::sort(logarithms.begin(), logarithms.end());
    return logarithms;
}

// All differences a_i - b_j of two sorted lists, never written out: a thousand fades a state would make a
// million of them. A rank is found by halving the range of values it can have, counting the differences at or
// below the middle in one pass over both lists, until the smallest difference above the lower end is the one.
class SortedDifferences {
public:
    SortedDifferences(std::vector<double> a, std::vector<double> b) : a_(std::move(a)), b_(std::move(b)) {}

    std::int64_t Count() const { return static_cast<std::int64_t>(a_.size() * b_.size()); }

    // 1-based, as order statistics are written.
    double Ranked(std::int64_t rank) const {
        double below = -std::numeric_limits<double>::infinity();  // fewer than `rank` differences at or below
        double atOrAbove = a_.back() - b_.front();                // at least `rank` differences at or below
        for (;;) {
            const double candidate = SmallestAbove(below);
            if (CountAtMost(candidate) >= rank) return candidate;
            below = candidate;
            const double middle = below + (atOrAbove - below) / 2;
            if (middle <= below || middle >= atOrAbove) continue;
            (CountAtMost(middle) >= rank ? atOrAbove : below) = middle;
        }
    }

private:
    // a_i - b_j falls as j grows and rises as i grows, so the first j still at or below `value` only moves on.
    std::int64_t CountAtMost(double value) const {
        std::int64_t count = 0;
        std::size_t j = 0;
        for (const double a : a_) {
            while (j < b_.size() && a - b_[j] > value) ++j;
            count += static_cast<std::int64_t>(b_.size() - j);
        }
        return count;
    }

    // Only called with some difference above `value`.
    double SmallestAbove(double value) const {
        double smallest = std::numeric_limits<double>::infinity();
        std::size_t j = 0;
        for (const double a : a_) {
            while (j < b_.size() && a - b_[j] > value) ++j;
            if (j > 0) smallest = std::min(smallest, a - b_[j - 1]);
        }
        return smallest;
    }

    std::vector<double> a_;
    std::vector<double> b_;
};

}  // namespace

int MosesRank(int offCount, int onCount, double designEffect) {
    if (offCount < 1 || onCount < 1) return 0;
    const bool exact = designEffect <= 1.0 && offCount < kExactBelow && onCount < kExactBelow;
    const int rank = exact ? ExactMosesRank(offCount, onCount)
                           : NormalMosesRank(offCount, onCount, std::max(designEffect, 1.0));
    return std::max(rank, 0);
}

std::optional<OffOnRatio> OffOnFadeRatio(std::span<const std::int64_t> offMicroseconds,
                                         std::span<const std::int64_t> onMicroseconds, double designEffect) {
    if (offMicroseconds.empty() || onMicroseconds.empty()) return std::nullopt;
    const auto positive = [](std::int64_t microseconds) { return microseconds > 0; };
    if (!std::all_of(offMicroseconds.begin(), offMicroseconds.end(), positive) ||
        !std::all_of(onMicroseconds.begin(), onMicroseconds.end(), positive)) {
        return std::nullopt;
    }
    const SortedDifferences differences(SortedLogarithms(offMicroseconds), SortedLogarithms(onMicroseconds));
    const std::int64_t count = differences.Count();
    const double upperMiddle = differences.Ranked(count / 2 + 1);
    const double lowerMiddle = count % 2 != 0 ? upperMiddle : differences.Ranked(count / 2);
    OffOnRatio ratio{std::exp(std::midpoint(lowerMiddle, upperMiddle)), std::nullopt};
    const int rank = MosesRank(static_cast<int>(offMicroseconds.size()), static_cast<int>(onMicroseconds.size()),
                               designEffect);
    if (rank >= 1) {
        ratio.interval = RatioInterval{std::exp(differences.Ranked(rank)),
                                       std::exp(differences.Ranked(count + 1 - rank))};
    }
    return ratio;
}

}  // namespace timing
