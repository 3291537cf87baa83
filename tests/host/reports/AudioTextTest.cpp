/*
 * Holds the wording of the audio thread's report texts to exact strings: the buffer's name, the
 * line on missed periods and lateness, and the verdict comparing Aero Glass off with on. Each
 * table row feeds hand-made values to a function in reports, so neither a measurement nor an audio
 * device is involved. The numbers are given in microseconds and appear in the texts as
 * milliseconds, ratios or buffer periods.
 */
#include <gtest/gtest.h>

#include "reports/AudioText.h"
#include "reports/BufferPeriod.h"
#include "reports/ComparisonVerdict.h"

namespace {

// Make's result is dereferenced without a check, so the samples and the rate must be a pair that
// Make accepts.
timing::AudioBufferSetting Buffer(int samples, int rate) { return *timing::AudioBufferSetting::Make(samples, rate); }

TEST(AudioTextTest, TheBufferIsNamedAsAnAudioProgramNamesIt) {
    const struct {
        int samples;
        int rate;
        const wchar_t* decimalSymbol;
        const wchar_t* text;
        // The period is samples / rate, rounded to the nearest microsecond: 128 / 48000 s is
        // 2666.67 µs and gives 2667, 64 / 44100 s is 1451.25 µs and gives 1451.
        std::int64_t roundedMicroseconds;
    } rows[] = {
        {128, 48000, L".", L"128 samples at 48 kHz", 2667},
        {64, 44100, L".", L"64 samples at 44.1 kHz", 1451},
        {64, 44100, L",", L"64 samples at 44,1 kHz", 1451},
        {4096, 192000, L".", L"4096 samples at 192 kHz", 21333},
        {32, 176400, L".", L"32 samples at 176.4 kHz", 181},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.samples);
        const timing::AudioBufferSetting buffer = Buffer(row.samples, row.rate);
        EXPECT_EQ(reports::BufferPeriodText(buffer, row.decimalSymbol), row.text);
        EXPECT_EQ(reports::BufferPeriodRoundedMicroseconds(buffer), row.roundedMicroseconds);
    }
    // 4.1 ms is 1.54 periods of 2.667 ms, and 1.5 rounds half up from 1.45 and more.
    EXPECT_EQ(reports::TenthsOfBufferPeriods(4100, Buffer(128, 48000)), 15);
    // The true period is 2666.67 µs here and 1451.25 µs below, so the ratios lie just above and
    // just below 1. Both must give 10 tenths; cutting off instead of rounding would give 9 for the
    // second.
    EXPECT_EQ(reports::TenthsOfBufferPeriods(2667, Buffer(128, 48000)), 10);
    EXPECT_EQ(reports::TenthsOfBufferPeriods(1451, Buffer(64, 44100)), 10);
}

TEST(AudioTextTest, TheLineSaysWhatTheThreadGotAndHowLateItWas) {
    timing::AudioAnalysis audio;
    audio.periods = 1540;
    audio.missedPeriods = 3;
    audio.worstLatenessMicroseconds = 4100;
    audio.medianPercentile99LatenessMicroseconds = 310;
    const struct {
        // The first flag turns "default timer" into "timer 1 ms", the second adds the
        // high-resolution timer at the end.
        platform::AudioThreadConditions conditions;
        const wchar_t* got;
    } rows[] = {
        {{platform::AudioThreadPriority::ProAudioTask, true, false}, L"Pro Audio, 128 samples at 48 kHz, timer 1 ms"},
        {{platform::AudioThreadPriority::TimeCritical, true, true},
         L"time-critical priority, no Pro Audio task, 128 samples at 48 kHz, timer 1 ms, high-resolution timer"},
        {{platform::AudioThreadPriority::Normal, false, false},
         L"normal priority, no Pro Audio task, 128 samples at 48 kHz, default timer"},
    };
    for (const auto& row : rows) {
        audio.conditions = row.conditions;
        EXPECT_EQ(reports::AudioLine(audio, L"."),
                  std::wstring(L"audio thread (") + row.got +
                      L"): missed 3 of 1540 periods; worst 4.100 ms late (1.5 buffer periods); 99th percentile 0.310 ms");
    }
}

TEST(AudioTextTest, AStateIsNamedLaterOnlyWhenTheWholeIntervalLiesOnItsSide) {
    const struct {
        const char* name;
        // The ratio is off over on, so 1 means no difference. An interval wholly below 1 (0.10 to
        // 0.20) makes on the later state, one wholly above it (2.10 to 4.30) makes it off, and
        // 0.90 to 1.15 contains 1 and names neither.
        timing::OffOnComparison comparison;
        const wchar_t* text;
    } rows[] = {
        {"later on", {10, 0, 1, 1, 0.14, timing::RatioInterval{0.10, 0.20}},
         L"audio thread off/on: worst lateness with Aero Glass off 0.14 times as long (95 % interval 0.10 to 0.20): "
         L"the audio thread was later with Aero Glass on"},
        {"later off", {10, 0, 1, 1, 3.0, timing::RatioInterval{2.1, 4.3}},
         L"audio thread off/on: worst lateness with Aero Glass off 3.00 times as long (95 % interval 2.10 to 4.30): "
         L"the audio thread was later with Aero Glass off"},
        {"no difference", {10, 0, 1, 1, 1.02, timing::RatioInterval{0.9, 1.15}},
         L"audio thread off/on: worst lateness with Aero Glass off 1.02 times as long (95 % interval 0.90 to 1.15): no "
         L"difference found"},
        {"too few units", {2, 0, 1, 1, 1.5, std::nullopt},
         L"audio thread off/on: worst lateness with Aero Glass off 1.50 times as long: too few units for a 95 % "
         L"interval"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(reports::AudioComparisonVerdict(row.comparison, L"."), row.text);
    }
}

}  // namespace
