#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace timing {

inline constexpr int kFewestBufferSamples = 32;
inline constexpr int kMostBufferSamples = 4096;
// The rates audio interfaces offer: the CD and video families and their doubles and quadruples.
inline constexpr std::array<int, 6> kAudioSampleRates = {44100, 48000, 88200, 96000, 176400, 192000};

// The buffer of a low-latency audio stream: how many samples one buffer holds and at what rate they play. The
// stream's thread has to hand over the next buffer once every period, or the interface plays silence.
class AudioBufferSetting {
public:
    // 128 samples at 48 kHz, 2.667 ms: a common setting of a workstation tuned for recording.
    constexpr AudioBufferSetting() = default;
    // Nothing for a size outside 32..4096 samples or a rate not in kAudioSampleRates.
    static std::optional<AudioBufferSetting> Make(int samples, int sampleRateHertz);

    int Samples() const { return samples_; }
    int SampleRateHertz() const { return sampleRateHertz_; }
    // 64 samples at 44.1 kHz: 1451.247 us.
    double PeriodMicroseconds() const;
    // Whether whole microseconds last longer than one period, compared exactly: at 128 samples and 48 kHz 2667 us
    // do, 2666 us do not.
    bool PeriodExceededBy(std::int64_t microseconds) const {
        return microseconds * sampleRateHertz_ > std::int64_t{samples_} * 1'000'000;
    }
    // How far the period-th deadline lies after the first one's start, in ticks of a counter running at
    // `counterFrequency`, rounded down to the tick. Each deadline is worked out from the start rather than by
    // adding a rounded period to the one before, so the schedule does not drift from the sample clock however
    // long it runs. Up to 2^32 periods (over a week at the shortest period) and counters up to 8 GHz stay within
    // 64 bits.
    std::int64_t TicksAfter(std::int64_t periods, std::int64_t counterFrequency) const;

    friend bool operator==(const AudioBufferSetting&, const AudioBufferSetting&) = default;

private:
    constexpr AudioBufferSetting(int samples, int sampleRateHertz)
        : samples_(samples), sampleRateHertz_(sampleRateHertz) {}

    int samples_ = 128;
    int sampleRateHertz_ = 48000;
};

}  // namespace timing
