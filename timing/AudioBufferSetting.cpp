/*
 * Admits only supported pairs of buffer size and sample rate, and converts a pair into its period
 * and into counter ticks.
 */
#include "timing/AudioBufferSetting.h"

#include <algorithm>

namespace timing {

// Both size limits are included.
std::optional<AudioBufferSetting> AudioBufferSetting::Make(int samples, int sampleRateHertz) {
    if (samples < kFewestBufferSamples || samples > kMostBufferSamples) return std::nullopt;
    if (std::find(kAudioSampleRates.begin(), kAudioSampleRates.end(), sampleRateHertz) == kAudioSampleRates.end()) {
        return std::nullopt;
    }
    return AudioBufferSetting(samples, sampleRateHertz);
}

double AudioBufferSetting::PeriodMicroseconds() const { return 1e6 * samples_ / sampleRateHertz_; }

std::int64_t AudioBufferSetting::TicksAfter(std::int64_t periods, std::int64_t counterFrequency) const {
    // Whole seconds and the samples left over are scaled apart, so no product outgrows 64 bits.
    const std::int64_t samples = periods * samples_;
    // 1000 periods of 128 samples at 48000 Hz are 2 s and 32000 samples; at 10000000 ticks per
    // second, 20000000 + 6666666, rounded down.
    const std::int64_t seconds = samples / sampleRateHertz_;
    const std::int64_t leftOver = samples % sampleRateHertz_;
    return seconds * counterFrequency + leftOver * counterFrequency / sampleRateHertz_;
}

}  // namespace timing
