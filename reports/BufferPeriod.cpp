/*
 * Puts an audio buffer setting into words and expresses its period, or a span of time measured in
 * such periods, as numbers for the reports.
 */
#include "reports/BufferPeriod.h"

#include "platform/DecimalText.h"
#include "reports/FixedDecimalText.h"

namespace reports {

std::wstring BufferPeriodText(timing::AudioBufferSetting setting, std::wstring_view decimalSymbol) {
    const int rate = setting.SampleRateHertz();
    // 48000 divides evenly and gives "48"; 44100 does not, so its 441 tenths of a kilohertz give
    // "44.1".
    const std::wstring kilohertz = rate % 1000 == 0 ? platform::DecimalDigits(static_cast<std::uint64_t>(rate / 1000))
                                                    : FixedDecimalText(rate / 100, 1, decimalSymbol);
    return platform::DecimalDigits(static_cast<std::uint64_t>(setting.Samples())) + L" samples at " + kilohertz +
           L" kHz";
}

double BufferPeriodMilliseconds(timing::AudioBufferSetting setting) { return setting.PeriodMicroseconds() / 1000.0; }

std::int64_t BufferPeriodRoundedMicroseconds(timing::AudioBufferSetting setting) {
    const std::int64_t rate = setting.SampleRateHertz();
    // Adding half the divisor before dividing rounds without floating point: 128 samples at 48 kHz
    // give 256048000 / 96000, so 2667.
    return (2 * std::int64_t{setting.Samples()} * 1'000'000 + rate) / (2 * rate);
}

std::int64_t TenthsOfBufferPeriods(std::int64_t microseconds, timing::AudioBufferSetting setting) {
    const std::int64_t denominator = std::int64_t{setting.Samples()} * 1'000'000;
    // 4100 microseconds at 128 samples and 48 kHz give 4064000000 / 256000000, so 15 tenths.
    return (2 * microseconds * 10 * setting.SampleRateHertz() + denominator) / (2 * denominator);
}

}  // namespace reports
