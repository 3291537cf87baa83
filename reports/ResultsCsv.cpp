/*
 * Writes fades as CSV text: one header, then a row for each fade in the order given, so no fades
 * give the header alone. Header and Row each spell out the column order on their own, and a column
 * added, moved or dropped in one needs the same change in the other, or values end up under the
 * wrong names.
 */
#include "reports/ResultsCsv.h"

#include "platform/DecimalText.h"

#include "reports/FixedDecimalText.h"
#include "reports/UtcTimestampText.h"
#include "timing/SeriesStatistics.h"

namespace reports {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Header() {
    std::string header = "run,series,started_utc,windows_version,composition,fade_ms,slowest_step_ms";
    // Names count steps from 1 while Row reads them from 0, so step_1_ms holds step 0.
    for (int step = 1; step <= timing::kFadeSteps; ++step)
        header += ",step_" + platform::NarrowDecimalDigits(step) + "_ms";
    return header
        .append(",unit,seed,first_after_switch,block_length,counted")
        .append(",audio_periods,audio_missed_periods,audio_worst_late_ms,audio_p99_late_ms,buffer_samples,sample_rate_hz")
        .append(kLineEnd);
}

// Quotes a text only when a comma, quote or line break in it would split the row, and doubles the
// quotes inside: a"b becomes "a""b".
std::string Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The point is fixed here, so every character is ASCII and narrows to char unharmed: 16667
// microseconds give "16.667".
std::string MillisecondsField(std::int64_t microseconds) {
    std::string field;
    for (const wchar_t c : FixedDecimalText(microseconds, 3, L".")) field += static_cast<char>(c);
    return field;
}

std::string Row(int run, const timing::FadeRecord& fade, const std::string& windowsVersionField) {
    std::string row = platform::NarrowDecimalDigits(run) + ',' + platform::NarrowDecimalDigits(fade.series) + ',' +
                      UtcTimestampText(fade.startedUtcMilliseconds) + ',' + windowsVersionField + ',' +
                      (fade.compositionOn ? "on" : "off") + ',' + MillisecondsField(timing::FadeMicroseconds(fade)) +
                      ',' + MillisecondsField(timing::SlowestStepMicroseconds(fade));
    for (int step = 0; step < timing::kFadeSteps; ++step)
        row += ',' + MillisecondsField(timing::StepMicroseconds(fade, step));
    // Outside a comparison both are 0, as the fade holds them.
    row += ',' + platform::NarrowDecimalDigits(fade.unit) + ',' + platform::NarrowDecimalDigits(fade.seed);
    // The last column is the reverse of the flag: a settling fade gets 0 under "counted".
    row += std::string(fade.firstAfterSwitch ? ",1," : ",0,") + platform::NarrowDecimalDigits(fade.blockLength) +
           (fade.settling ? ",0" : ",1");
    // Without the probe its four columns are empty: nothing was measured, which 0 would not say.
    const timing::AudioFade& audio = fade.audio;
    // Four commas stand for four empty columns, since each value brings its comma in front; the
    // columns after them keep their place.
    row += audio.probed ? ',' + platform::NarrowDecimalDigits(audio.periods) + ',' +
                              platform::NarrowDecimalDigits(audio.missedPeriods) + ',' +
                              MillisecondsField(audio.worstLatenessMicroseconds) + ',' +
                              MillisecondsField(audio.percentile99LatenessMicroseconds)
                        : std::string(",,,,");
    // The buffer setting is written whether or not the probe ran.
    row += ',' + platform::NarrowDecimalDigits(audio.setting.Samples()) + ',' +
           platform::NarrowDecimalDigits(audio.setting.SampleRateHertz());
    return row.append(kLineEnd);
}

}  // namespace

std::string ResultsCsv(std::span<const timing::FadeRecord> fades, std::string_view windowsVersion) {
    // Quoted once, as every row carries the same version; Row inserts it as it is.
    const std::string windowsVersionField = Field(windowsVersion);
    std::string csv = Header();
    int run = 0;
    for (const timing::FadeRecord& fade : fades) csv += Row(++run, fade, windowsVersionField);
    return csv;
}

}  // namespace reports
