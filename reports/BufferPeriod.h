#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "timing/AudioBufferSetting.h"

namespace reports {

// A stall is put in terms of the buffer period of the user's low-latency audio stream, the figure a reader who
// asks "would this window's thread keep up?" tends to think in: by default 128 samples at 48 kHz, 2.667 ms.

// "128 samples at 48 kHz", "64 samples at 44.1 kHz": the rate in kHz without a needless decimal.
std::wstring BufferPeriodText(timing::AudioBufferSetting setting, std::wstring_view decimalSymbol);

double BufferPeriodMilliseconds(timing::AudioBufferSetting setting);

// The period in microseconds, rounded half up, and a span of microseconds in tenths of a period, rounded half up.
std::int64_t BufferPeriodRoundedMicroseconds(timing::AudioBufferSetting setting);
std::int64_t TenthsOfBufferPeriods(std::int64_t microseconds, timing::AudioBufferSetting setting);

}  // namespace reports
