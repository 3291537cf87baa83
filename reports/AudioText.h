#pragma once
#include <string>
#include <string_view>

#include "timing/SeriesAnalysis.h"

namespace reports {

// What the audio thread got: "Pro Audio, 128 samples at 48 kHz, timer 1 ms", or in place of the task the
// priority it ran at instead, and "default timer" where the finest timer was refused.
std::wstring AudioConditionsText(const timing::AudioAnalysis& audio, std::wstring_view decimalSymbol);

// "audio thread (Pro Audio, 128 samples at 48 kHz, timer 1 ms): missed 3 of 1540 periods; worst 4.100 ms late (1.5
// buffer periods); 99th percentile 0.310 ms", the percentile the median of the fades' own.
std::wstring AudioLine(const timing::AudioAnalysis& audio, std::wstring_view decimalSymbol);

}  // namespace reports
