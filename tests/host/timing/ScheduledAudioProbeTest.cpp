/*
 * Runs the audio probe on a fake thread and a fake counter, so that its figures can be worked by
 * hand. A test sets on the thread's wait how late it is and where it stops, then calls Start and
 * reads the window's figures from Stop. The thread's own counts of starts and stops show what the
 * probe asked of it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "doubles/FakeAudioThread.h"
#include "doubles/FakeCounterClock.h"
#include "platform/Error.h"
#include "timing/ScheduledAudioProbe.h"

namespace {

using platform::AudioThreadPriority;
using timing::AudioBufferSetting;

FakeCounterClock At48Megahertz() {
    FakeCounterClock clock;
    clock.frequency = 48'000'000;
    return clock;
}

struct Probe {
    FakeCounterClock clock = At48Megahertz();  // before the probe, which asks its frequency
    FakeAudioThread thread;
    // Declared last so that it is destroyed first: a probe still running stops its thread as it
    // goes, and the thread must be alive then.
    timing::ScheduledAudioProbe probe{thread, clock};

    Probe() { thread.wait.Drive(clock); }
};

TEST(ScheduledAudioProbeTest, StopGivesWhatTheThreadGotAndTheWindowItWentThrough) {
    Probe probe;
    probe.thread.conditions = {AudioThreadPriority::TimeCritical, true, false};
    probe.thread.wait.late = {0, 0, 3 * 32'000};  // 32 samples at 48 kHz are 32 000 ticks
    probe.thread.wait.stopAt = 5;
    const auto setting = *AudioBufferSetting::Make(32, 48000);
    probe.probe.Start(setting);
    const auto result = probe.probe.Stop();
    EXPECT_EQ(probe.thread.starts, 1);
    EXPECT_EQ(probe.thread.stops, 1);
    EXPECT_EQ(result.conditions, probe.thread.conditions);
    EXPECT_EQ(result.figures.setting, setting);
    // Five waits on time would count 5 periods; the three periods of lateness make them 8. The
    // worst lateness is 96 000 ticks at 48 a microsecond, 2000.
    EXPECT_EQ(result.figures.periods, 8);
    EXPECT_EQ(result.figures.missedPeriods, 2);
    EXPECT_EQ(result.figures.worstLatenessMicroseconds, 2000);
}

TEST(ScheduledAudioProbeTest, AStopWithoutAStartOrAfterAnotherStopCountsNothing) {
    Probe probe;
    EXPECT_EQ(probe.probe.Stop().figures.periods, 0);
    probe.thread.wait.stopAt = 3;
    probe.probe.Start(AudioBufferSetting());
    EXPECT_EQ(probe.probe.Stop().figures.periods, 3);
    EXPECT_EQ(probe.probe.Stop().figures, timing::AudioWindowFigures{});
    EXPECT_EQ(probe.thread.starts, 1);
}

// The thread's work is the probe itself, so a probe that goes must not leave it running.
TEST(ScheduledAudioProbeTest, AProbeThatGoesStopsItsThread) {
    Probe probe;
    {
        // The outer probe shares this thread but is never started, so the one stop counted below
        // comes from this probe's end.
        timing::ScheduledAudioProbe running(probe.thread, probe.clock);
        running.Start(AudioBufferSetting());
    }
    EXPECT_EQ(probe.thread.stops, 1);
}

TEST(ScheduledAudioProbeTest, WithoutAHighResolutionCounterStartRaisesBeforeAnyThread) {
    Probe probe;
    probe.clock.highResolution = false;
    // A new probe, because the fixture's was built while the counter still counted as
    // high-resolution. Building it must not throw; Start must.
    timing::ScheduledAudioProbe probeWithoutCounter(probe.thread, probe.clock);
    EXPECT_THROW(probeWithoutCounter.Start(AudioBufferSetting()), platform::Error);
    EXPECT_EQ(probe.thread.starts, 0);
}

// The room for the latenesses holds the longest window at the shortest period, and no more.
TEST(ScheduledAudioProbeTest, ThePercentilesCoverEveryPeriodOfTheLongestWindow) {
    const auto shortest = *AudioBufferSetting::Make(32, 192000);
    const std::int64_t periodsInLongest = timing::kAudioProbeLongestWindowSeconds * 192000 / 32;
    // The second row runs two periods over: one still fits the room, the other is counted in the
    // periods but left out of the percentiles.
    const struct {
        std::int64_t periods;
        std::int64_t inPercentiles;
    } cases[] = {{periodsInLongest, periodsInLongest}, {periodsInLongest + 2, periodsInLongest + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periods);
        Probe probe;
        probe.thread.wait.stopAt = static_cast<std::size_t>(c.periods);
        probe.probe.Start(shortest);
        const auto figures = probe.probe.Stop().figures;
        EXPECT_EQ(figures.periods, c.periods);
        EXPECT_EQ(figures.periodsInPercentiles, c.inPercentiles);
    }
}

}  // namespace
