#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "doubles/FakeAudioWait.h"
#include "doubles/FakeCounterClock.h"
#include "timing/AudioSchedule.h"

namespace {

using timing::AudioBufferSetting;
using timing::AudioLateness;

// 128 samples at 48 kHz on a 48 MHz counter: a period of exactly 128 000 ticks.
constexpr std::int64_t kFrequency = 48'000'000;
constexpr std::int64_t kPeriod = 128'000;

struct Schedule {
    FakeCounterClock clock;
    FakeAudioWait wait;
    AudioLateness lateness{AudioBufferSetting(), kFrequency, 1000};

    explicit Schedule(std::int64_t start) {
        wait.now = start;
        wait.Drive(clock);
    }

    timing::AudioWindowFigures Run() {
        timing::RunAudioSchedule(lateness, clock, wait);
        return lateness.Figures();
    }
};

TEST(AudioScheduleTest, AThreadOnTimeWaitsForEachDeadlineAndMissesNone) {
    Schedule schedule(7'000'000);
    schedule.wait.stopAt = 10;
    schedule.wait.stopAfter = kPeriod / 2;
    const auto figures = schedule.Run();
    EXPECT_EQ(schedule.wait.asked, std::vector<std::int64_t>(11, kPeriod));
    EXPECT_EQ(figures.periods, 10);
    EXPECT_EQ(figures.missedPeriods, 0);
    EXPECT_EQ(figures.worstLatenessMicroseconds, 0);
}

// The schedule is one of absolute deadlines: after a late wake the thread waits only for what is left of the
// period, so the lateness does not carry into the deadlines after it.
TEST(AudioScheduleTest, AfterAStallTheThreadWaitsForTheNextDeadlineNotAWholePeriod) {
    Schedule schedule(0);
    schedule.wait.late = {0, 10 * kPeriod + kPeriod / 4};
    schedule.wait.stopAt = 4;
    const auto figures = schedule.Run();
    EXPECT_EQ(schedule.wait.asked,
              (std::vector<std::int64_t>{kPeriod, kPeriod, kPeriod * 3 / 4, kPeriod, kPeriod}));
    EXPECT_EQ(figures.periods, 14);
    EXPECT_EQ(figures.missedPeriods, 10);
    EXPECT_EQ(figures.worstLatenessMicroseconds, (10 * kPeriod + kPeriod / 4) * 1'000'000 / kFrequency);
}

TEST(AudioScheduleTest, DeadlinesPassedBeforeTheStopCountEvenWithoutTheTimer) {
    Schedule schedule(0);
    schedule.wait.stopAt = 0;
    schedule.wait.stopAfter = 2 * kPeriod + kPeriod / 2;
    const auto figures = schedule.Run();
    EXPECT_EQ(figures.periods, 2);
    EXPECT_EQ(figures.missedPeriods, 1);
}

TEST(AudioScheduleTest, AThreadThatHasFallenBehindStillLooksForTheStop) {
    Schedule schedule(0);
    // Every reading comes two periods after the one before: each deadline has passed when the thread looks.
    schedule.clock.readCounter = [&schedule] { return schedule.wait.now += 2 * kPeriod; };
    schedule.wait.stopAt = 5;
    const auto figures = schedule.Run();
    EXPECT_EQ(schedule.wait.asked, std::vector<std::int64_t>(6, 0));
    EXPECT_GT(figures.missedPeriods, 0);
}

}  // namespace
