/*
 * Sets the spread of the mean ranks of consecutive batches of fades against the spread of single
 * ranks, the F ratio of a one-way analysis of variance but with the total variance of the ranks
 * below the line.
 */
#include "timing/RunOrderBatches.h"

#include <vector>

#include "timing/MidRanks.h"

namespace timing {

double RunOrderDesignEffect(std::span<const std::int64_t> timesInRunOrder, int batches) {
    const auto count = static_cast<std::ptrdiff_t>(timesInRunOrder.size());
    if (batches < 2 || count < batches) return 1.0;
    const std::vector<double> ranks = MidRanks(timesInRunOrder);
    const double meanRank = (static_cast<double>(count) + 1) / 2;
    double fadeSquares = 0.0;
    for (const double rank : ranks) fadeSquares += (rank - meanRank) * (rank - meanRank);
    if (fadeSquares <= 0.0) return 1.0;
    double batchSquares = 0.0;
    for (std::ptrdiff_t batch = 0; batch < batches; ++batch) {
        // Multiplying before dividing spreads the remainder: 10 times in 4 batches start at 0, 2,
        // 5 and 7. As count is at least batches, no batch is empty and the division by size below
        // holds.
        const std::ptrdiff_t first = batch * count / batches;
        const std::ptrdiff_t end = (batch + 1) * count / batches;
        double sum = 0.0;
        for (std::ptrdiff_t i = first; i < end; ++i) sum += ranks[static_cast<std::size_t>(i)];
        const auto size = static_cast<double>(end - first);
        batchSquares += size * (sum / size - meanRank) * (sum / size - meanRank);
    }
    return (batchSquares / (batches - 1)) / (fadeSquares / static_cast<double>(count - 1));
}

}  // namespace timing
