#include "timing/BlockDesignEffect.h"

#include <algorithm>
#include <vector>

#include "timing/ChiSquareBound.h"

namespace timing {
namespace {

// Each fade's rank among the fades of its state, ties sharing their mean rank, in run order.
std::vector<double> RanksWithinState(std::span<const FadeRecord> fades) {
    std::vector<double> ranks(fades.size());
    for (const bool on : {false, true}) {
        std::vector<std::int64_t> sorted;
        for (const FadeRecord& fade : fades) {
            if (fade.compositionOn == on) sorted.push_back(FadeMicroseconds(fade));
        }
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < fades.size(); ++i) {
            if (fades[i].compositionOn != on) continue;
            // The tied times hold ranks first + 1 to end.
            const auto [lowest, beyond] = std::equal_range(sorted.begin(), sorted.end(), FadeMicroseconds(fades[i]));
            const auto first = static_cast<double>(lowest - sorted.begin());
            const auto end = static_cast<double>(beyond - sorted.begin());
            ranks[i] = (first + 1 + end) / 2;
        }
    }
    return ranks;
}

struct Block {
    bool compositionOn = false;
    int count = 0;
    double rankSum = 0.0;
};

// Fewer degrees of freedom between blocks give a mean square too rough to widen an interval by: held at 1 or
// more, it lies well above 1 for independent fades, and in small series took the interval away by chance.
constexpr int kFewestBlockDegrees = 3;

// The most the blocks can give: a block's mean varies at most as much as one of its fades, so its sum's variance
// is at most its size squared times a fade's, against its size for independent fades.
double LargestDesignEffect(std::span<const Block> blocks, std::size_t fadeCount) {
    double sizeSquares = 0.0;
    for (const Block& block : blocks) sizeSquares += static_cast<double>(block.count) * block.count;
    return sizeSquares / static_cast<double>(fadeCount);
}

// The design effect before it is held at 1, with the degrees of freedom between blocks it was estimated with;
// none where it is not estimated but fixed.
struct Estimate {
    double ratio = 1.0;
    int blockDegrees = 0;
    bool fixed = true;
};

Estimate EstimateDesignEffect(std::span<const FadeRecord> fadesInRunOrder) {
    if (std::ranges::any_of(fadesInRunOrder, [](const FadeRecord& fade) { return FadeMicroseconds(fade) <= 0; })) {
        return {};
    }
    const std::vector<double> ranks = RanksWithinState(fadesInRunOrder);
    std::vector<Block> blocks;
    int counts[2] = {0, 0};
    for (std::size_t i = 0; i < fadesInRunOrder.size(); ++i) {
        const bool on = fadesInRunOrder[i].compositionOn;
        if (blocks.empty() || blocks.back().compositionOn != on || blocks.back().count == kFadesPerBlock) {
            blocks.push_back({on, 0, 0.0});
        }
        ++blocks.back().count;
        blocks.back().rankSum += ranks[i];
        ++counts[on];
    }
    const int stateCount = (counts[0] > 0) + (counts[1] > 0);
    const int blockDegrees = static_cast<int>(blocks.size()) - stateCount;
    const int fadeDegrees = static_cast<int>(fadesInRunOrder.size()) - stateCount;
    // A state's mean rank is (count + 1) / 2 whatever the times.
    const auto meanRank = [&](bool on) { return (counts[on] + 1) / 2.0; };
    double fadeSquares = 0.0;
    for (std::size_t i = 0; i < fadesInRunOrder.size(); ++i) {
        const double offset = ranks[i] - meanRank(fadesInRunOrder[i].compositionOn);
        fadeSquares += offset * offset;
    }
    if (fadeSquares <= 0.0) return {};
    if (blockDegrees < kFewestBlockDegrees) return {LargestDesignEffect(blocks, fadesInRunOrder.size())};
    double blockSquares = 0.0;
    for (const Block& block : blocks) {
        const double offset = block.rankSum / block.count - meanRank(block.compositionOn);
        blockSquares += block.count * offset * offset;
    }
    return {(blockSquares / blockDegrees) / (fadeSquares / fadeDegrees), blockDegrees, false};
}

}  // namespace

double BlockDesignEffect(std::span<const FadeRecord> fadesInRunOrder) {
    return std::max(1.0, EstimateDesignEffect(fadesInRunOrder).ratio);
}

double BlockDesignEffectUpperBound(std::span<const FadeRecord> fadesInRunOrder) {
    const Estimate estimate = EstimateDesignEffect(fadesInRunOrder);
    if (estimate.fixed) return std::max(1.0, estimate.ratio);
    return std::max(1.0, estimate.ratio * VarianceUpperBoundFactor(estimate.blockDegrees));
}

}  // namespace timing
