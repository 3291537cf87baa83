/*
 * Checks a buffer size and sample rate held as a pair: which pairs Make accepts, how long their
 * period is, and how many clock ticks a number of periods takes. Make returns an empty optional
 * for a refused pair, so the first test looks before it reads the values.
 */
#include <gtest/gtest.h>

#include "timing/AudioBufferSetting.h"

namespace {

using timing::AudioBufferSetting;

TEST(AudioBufferSettingTest, TakesOnlySizesAndRatesAnInterfaceOffers) {
    // The sizes sit on both sides of the limits, 31 against 32 and 4097 against 4096, and 48001
    // shows that a rate close to an accepted one is still refused.
    const struct {
        int samples;
        int rate;
        bool taken;
    } cases[] = {
        {32, 44100, true},   {4096, 192000, true}, {128, 48000, true},  {64, 88200, true},  {256, 96000, true},
        {512, 176400, true}, {31, 48000, false},   {4097, 48000, false}, {0, 48000, false}, {-128, 48000, false},
        {128, 22050, false}, {128, 0, false},      {128, 48001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.rate << " Hz");
        const auto setting = AudioBufferSetting::Make(c.samples, c.rate);
        ASSERT_EQ(setting.has_value(), c.taken);
        if (setting) {
            EXPECT_EQ(setting->Samples(), c.samples);
            EXPECT_EQ(setting->SampleRateHertz(), c.rate);
        }
    }
}

TEST(AudioBufferSettingTest, DefaultsTo128SamplesAt48Kilohertz) {
    EXPECT_EQ(AudioBufferSetting(), AudioBufferSetting::Make(128, 48000));
}

TEST(AudioBufferSettingTest, PeriodInMicroseconds) {
    const struct {
        int samples;
        int rate;
        double microseconds;
    } cases[] = {
        {64, 44100, 1451.247}, {128, 48000, 2666.667}, {32, 192000, 166.667}, {4096, 44100, 92879.819},
        {4096, 192000, 21333.333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.rate << " Hz");
        // Half of the rows' last digit: 64 / 44100 s = 1451.2472 us passes as 1451.247.
        EXPECT_NEAR(AudioBufferSetting::Make(c.samples, c.rate)->PeriodMicroseconds(), c.microseconds, 0.0005);
    }
}

TEST(AudioBufferSettingTest, DeadlinesKeepToTheSampleClockHoweverLongTheScheduleRuns) {
    const AudioBufferSetting setting;  // 375 periods a second
    // The ticks expected are periods * 128 * frequency / 48000, rounded down once at the end: 2 *
    // 128 * 10000000 / 48000 = 53333.3. The week at 3.5 GHz is 226800000 periods, and multiplying
    // all three factors out first would give about 1.0e20, beyond 64 bits.
    const struct {
        std::int64_t periods;
        std::int64_t frequency;
        std::int64_t ticks;
    } cases[] = {
        {1, 10'000'000, 26'666},                      // 2666.6 us, rounded down
        {2, 10'000'000, 53'333},                      // not twice the rounded period
        {375, 10'000'000, 10'000'000},                // one second exactly
        {375 * 86'400 * 7, 10'000'000, 6'048'000'000'000},           // a week
        {375 * 86'400 * 7, 3'500'000'000, 2'116'800'000'000'000},    // a week on a 3.5 GHz counter
        {376, 3'579'545, 3'579'545 + 9'545},          // the ACPI timer: 3579545 * 2.6667 ms, rounded down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periods << " periods at " << c.frequency << " Hz");
        EXPECT_EQ(setting.TicksAfter(c.periods, c.frequency), c.ticks);
    }
}

}  // namespace
