#include "timing/BlockDesignEffect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace timing {
namespace {

// Log times are taken relative to the first of their state, so that equal times give sums of exactly 0 rather
// than rounding noise that would pass for a difference between blocks.
struct State {
    std::optional<double> firstLog;
    int count = 0;
    double sum = 0.0;
    double Mean() const { return sum / count; }
};

struct Block {
    bool compositionOn = false;
    int count = 0;
    double sum = 0.0;
};

struct RelativeLog {
    bool compositionOn = false;
    double value = 0.0;
};

}  // namespace

double BlockDesignEffect(std::span<const FadeRecord> fadesInRunOrder) {
    std::vector<RelativeLog> logs;
    std::vector<Block> blocks;
    State states[2];
    for (const FadeRecord& fade : fadesInRunOrder) {
        const std::int64_t microseconds = FadeMicroseconds(fade);
        if (microseconds <= 0) return 1.0;
        State& state = states[fade.compositionOn];
        const double logTime = std::log(static_cast<double>(microseconds));
        if (!state.firstLog) state.firstLog = logTime;
        const double relative = logTime - *state.firstLog;
        logs.push_back({fade.compositionOn, relative});
        ++state.count;
        state.sum += relative;
        if (blocks.empty() || blocks.back().compositionOn != fade.compositionOn ||
            blocks.back().count == kFadesPerBlock) {
            blocks.push_back({fade.compositionOn, 0, 0.0});
        }
        ++blocks.back().count;
        blocks.back().sum += relative;
    }
    const int stateCount = (states[0].count > 0) + (states[1].count > 0);
    const int blockDegrees = static_cast<int>(blocks.size()) - stateCount;
    const int fadeDegrees = static_cast<int>(logs.size()) - stateCount;
    if (blockDegrees < 1 || fadeDegrees < 1) return 1.0;

    double blockSquares = 0.0;
    for (const Block& block : blocks) {
        const double offset = block.sum / block.count - states[block.compositionOn].Mean();
        blockSquares += block.count * offset * offset;
    }
    double fadeSquares = 0.0;
    for (const RelativeLog& log : logs) {
        const double offset = log.value - states[log.compositionOn].Mean();
        fadeSquares += offset * offset;
    }
    if (fadeSquares <= 0.0) return 1.0;
    return std::max(1.0, (blockSquares / blockDegrees) / (fadeSquares / fadeDegrees));
}

}  // namespace timing
