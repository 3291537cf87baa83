#include <gtest/gtest.h>

#include <cstdint>

#include "timing/AudioLateness.h"

namespace {

using timing::AudioBufferSetting;
using timing::AudioLateness;

// 128 samples at 48 kHz on a 48 MHz counter: a period of exactly 128 000 ticks, 2666 us.
constexpr std::int64_t kFrequency = 48'000'000;
constexpr std::int64_t kPeriod = 128'000;
constexpr std::int64_t kStart = 5'000'000;

std::int64_t Deadline(std::int64_t period) { return kStart + (period + 1) * kPeriod; }

std::int64_t Microseconds(std::int64_t ticks) { return ticks * 1'000'000 / kFrequency; }

AudioLateness Begun(std::size_t recordedPeriods = 10'000) {
    AudioLateness lateness(AudioBufferSetting(), kFrequency, recordedPeriods);
    lateness.Begin(kStart);
    return lateness;
}

TEST(AudioLatenessTest, AWakeThreeAndAHalfPeriodsLateServesFourPeriodsAndMissesThree) {
    AudioLateness lateness = Begun();
    lateness.Wake(Deadline(0) + 3 * kPeriod + kPeriod / 2);
    const auto figures = lateness.Figures();
    EXPECT_EQ(figures.periods, 4);
    EXPECT_EQ(figures.missedPeriods, 3);
    EXPECT_EQ(figures.worstLatenessMicroseconds, Microseconds(3 * kPeriod + kPeriod / 2));
    EXPECT_EQ(lateness.NextDeadline(), Deadline(4));
}

// A period is served in time up to and including the next deadline, when the buffer before it has just played out.
TEST(AudioLatenessTest, AWakeExactlyOnePeriodLateIsInTimeAndOneTickMoreIsMissed) {
    const struct {
        const char* name;
        AudioBufferSetting setting;
        std::int64_t frequency;
        std::int64_t late;  // ticks after the first deadline
        std::int64_t periods;
        std::int64_t missed;
    } cases[] = {
        {"on the deadline", {}, kFrequency, 0, 1, 0},
        {"a tick before the next", {}, kFrequency, kPeriod - 1, 1, 0},
        {"on the next deadline", {}, kFrequency, kPeriod, 2, 0},
        {"a tick after the next", {}, kFrequency, kPeriod + 1, 2, 1},
        // 1451.247 us on a 10 MHz counter: the deadlines fall at 14512 and 29024 ticks, 14512 apart.
        {"on the next of 64 at 44.1 kHz", *AudioBufferSetting::Make(64, 44100), 10'000'000, 14'512, 2, 0},
        {"a tick after it", *AudioBufferSetting::Make(64, 44100), 10'000'000, 14'513, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLateness lateness(c.setting, c.frequency, 16);
        lateness.Begin(0);
        lateness.Wake(c.setting.TicksAfter(1, c.frequency) + c.late);
        EXPECT_EQ(lateness.Figures().periods, c.periods);
        EXPECT_EQ(lateness.Figures().missedPeriods, c.missed);
    }
}

TEST(AudioLatenessTest, EveryPeriodCountsOnceHoweverOftenTheThreadWakes) {
    AudioLateness lateness = Begun();
    lateness.Wake(kStart);  // before the first deadline: nothing to serve
    EXPECT_EQ(lateness.Figures().periods, 0);
    for (std::int64_t period = 0; period < 1000; ++period) {
        lateness.Wake(Deadline(period) - 1);  // early
        lateness.Wake(Deadline(period));
        lateness.Wake(Deadline(period));      // again, at the same reading
        lateness.Wake(Deadline(period) + kPeriod / 3);
    }
    const auto figures = lateness.Figures();
    EXPECT_EQ(figures.periods, 1000);
    EXPECT_EQ(figures.missedPeriods, 0);
    EXPECT_EQ(figures.worstLatenessMicroseconds, 0);
    EXPECT_EQ(figures.periodsInPercentiles, 1000);
}

TEST(AudioLatenessTest, AStallCountsEveryPeriodItSpannedEachWithItsOwnLateness) {
    AudioLateness lateness = Begun();
    for (std::int64_t period = 0; period < 200; ++period) lateness.Wake(Deadline(period));
    // One wake 50.25 periods after deadline 200 serves deadlines 200..250, the last a quarter period late.
    lateness.Wake(Deadline(200) + 50 * kPeriod + kPeriod / 4);
    for (std::int64_t period = 251; period < 300; ++period) lateness.Wake(Deadline(period));
    const auto figures = lateness.Figures();
    EXPECT_EQ(figures.periods, 300);
    EXPECT_EQ(figures.missedPeriods, 50);
    EXPECT_EQ(figures.worstLatenessMicroseconds, Microseconds(50 * kPeriod + kPeriod / 4));
    // 249 periods on time, then 0.25, 1.25 ... 50.25 periods late: rank ceil(0.99 * 300) = 297 is 47.25 periods.
    EXPECT_EQ(figures.percentile99LatenessMicroseconds, Microseconds(47 * kPeriod + kPeriod / 4));
    EXPECT_EQ(figures.medianLatenessMicroseconds, 0);
}

TEST(AudioLatenessTest, MedianAndNinetyNinthPercentileOfThePeriodsLateness) {
    // On a 1 MHz counter a tick is a microsecond.
    AudioLateness lateness(AudioBufferSetting(), 1'000'000, 1000);
    lateness.Begin(0);
    for (std::int64_t period = 0; period < 100; ++period) {
        const std::int64_t late = (period * 37) % 100 + 1;  // 1..100 us, each once, out of order
        lateness.Wake(AudioBufferSetting().TicksAfter(period + 1, 1'000'000) + late);
    }
    const auto figures = lateness.Figures();
    EXPECT_EQ(figures.periods, 100);
    EXPECT_EQ(figures.medianLatenessMicroseconds, 50);  // between 50 and 51, the half dropped
    EXPECT_EQ(figures.percentile99LatenessMicroseconds, 99);
    EXPECT_EQ(figures.worstLatenessMicroseconds, 100);
}

TEST(AudioLatenessTest, BeyondItsRoomThePercentilesCoverTheFirstPeriodsAndTheCountsAllOfThem) {
    AudioLateness lateness = Begun(10);
    for (std::int64_t period = 0; period < 10; ++period) lateness.Wake(Deadline(period));
    for (std::int64_t period = 10; period < 20; ++period) lateness.Wake(Deadline(period) + kPeriod / 2);
    lateness.Wake(Deadline(20) + kPeriod * 3 / 2);
    const auto figures = lateness.Figures();
    EXPECT_EQ(figures.periods, 22);
    EXPECT_EQ(figures.missedPeriods, 1);
    EXPECT_EQ(figures.periodsInPercentiles, 10);
    EXPECT_EQ(figures.percentile99LatenessMicroseconds, 0);
    EXPECT_EQ(figures.worstLatenessMicroseconds, Microseconds(kPeriod * 3 / 2));
}

TEST(AudioLatenessTest, BeginDropsTheWindowBefore) {
    AudioLateness lateness = Begun();
    lateness.Wake(Deadline(0) + 5 * kPeriod);
    lateness.Begin(kStart * 2);
    EXPECT_EQ(lateness.Figures(), timing::AudioWindowFigures{});
    EXPECT_EQ(lateness.NextDeadline(), kStart * 2 + kPeriod);
}

}  // namespace
