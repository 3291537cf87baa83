#pragma once
#include <cstdint>
#include <string_view>

namespace reports {

// A stall is put in terms of the buffer period of a low-latency audio stream, the figure a reader who asks
// "would this window's thread keep up?" tends to think in: 128 samples at 48 kHz, 2.667 ms.
inline constexpr std::int64_t kBufferSamples = 128;
inline constexpr std::int64_t kSampleRateHertz = 48000;
inline constexpr double kBufferPeriodMilliseconds = 1000.0 * kBufferSamples / kSampleRateHertz;
inline constexpr std::wstring_view kBufferPeriodText = L"128 samples at 48 kHz";

// Whole microseconds against 128/48000 s, compared exactly: 2667 us is over the 2666.67 us, 2666 us is not.
constexpr bool LongerThanBufferPeriod(std::int64_t stepMicroseconds) {
    return stepMicroseconds * kSampleRateHertz > kBufferSamples * 1'000'000;
}

}  // namespace reports
