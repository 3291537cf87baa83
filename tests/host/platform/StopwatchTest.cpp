/*
 * Checks elapsed milliseconds computed from scripted clock readings. StopwatchTimebase decides at
 * the first start between the high-resolution counter and the tick count, and stopwatches started
 * from it share that choice. Counter differences are scaled to ticks of 100 ns and then cut to
 * milliseconds; tick counts are taken as milliseconds directly.
 */
#include <gtest/gtest.h>

#include "doubles/FakeCounterClock.h"
#include "platform/Stopwatch.h"

namespace {

struct HighResolutionCase {
    const char* name;
    std::int64_t frequency;
    std::int64_t start;
    std::int64_t end;
    std::int64_t milliseconds;
};

// At 10 MHz, 12,345,678 units are as many ticks, and dividing by 10,000 leaves 1234. Going back by
// 7159 units at 3,579,545 Hz gives -19,999 ticks, hence -1 and not -2.
TEST(StopwatchTest, HighResolutionCounterIsScaledByTheTickFactorAndTruncated) {
    const HighResolutionCase cases[] = {
        {"10 MHz counts ticks one to one", 10'000'000, 1000, 1000 + 12'345'678, 1234},
        // 7159 counter units are 19999.75 ticks: the ticks are truncated before the milliseconds are.
        {"ticks are truncated, not rounded", 3'579'545, 0, 7159, 1},
        // One second of counter gives 9999999.99999999978 ticks with the factor kept as a double.
        {"the product is worked out in extended precision", 3'579'545, 5, 5 + 3'579'545, 999},
        // A double factor is a little above 10^7/3: exactly 10^16 ticks, where the exact factor falls short.
        {"the factor is stored as a double", 3, 0, 3'000'000'000, 1'000'000'000'000},
        {"a counter going back truncates toward zero", 3'579'545, 7159, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCounterClock clock;
        clock.frequency = c.frequency;
        // Readings are used up in order: the first by StartNew, the second by ElapsedMilliseconds.
        clock.counterReadings = {c.start, c.end};
        platform::StopwatchTimebase timebase(clock);
        auto stopwatch = platform::Stopwatch::StartNew(timebase);
        EXPECT_EQ(stopwatch.ElapsedMilliseconds(), c.milliseconds);
    }
}

// Both readings are widened before the subtraction, so the wrapped case expects the full
// -4,294,967,290 and not a 32-bit result.
TEST(StopwatchTest, WithoutHighResolutionCounterTheTickCountIsUsed) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::uint32_t end;
        std::int64_t milliseconds;
    } const cases[] = {
        {"plain span", 1000, 1500, 500},
        // The 64-bit difference goes negative; the handler's low 32 bits make it 6 again.
        {"tick count wrapping", 0xFFFF'FFFFu, 5, 5 - 4'294'967'295LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCounterClock clock;
        clock.highResolution = false;
        clock.tickCountReadings = {c.start, c.end};
        platform::StopwatchTimebase timebase(clock);
        auto stopwatch = platform::Stopwatch::StartNew(timebase);
        EXPECT_EQ(stopwatch.ElapsedMilliseconds(), c.milliseconds);
        EXPECT_EQ(clock.counterReads, 0);
    }
}

TEST(StopwatchTest, FrequencyIsAskedOnceAtTheFirstStartAndKept) {
    for (const bool highResolution : {true, false}) {
        SCOPED_TRACE(highResolution ? "high resolution" : "fallback");
        FakeCounterClock clock;
        clock.highResolution = highResolution;
        platform::StopwatchTimebase timebase(clock);
        EXPECT_EQ(clock.frequencyQueries, 0);

        auto first = platform::Stopwatch::StartNew(timebase);
        first.ElapsedMilliseconds();
        // The fake changes its answer between the stopwatches, so asking again would switch the
        // second one to the other clock.
        clock.highResolution = !highResolution;
        auto second = platform::Stopwatch::StartNew(timebase);
        second.ElapsedMilliseconds();

        EXPECT_EQ(clock.frequencyQueries, 1);
        // Two stopwatches each read the counter once at the start and once for the elapsed time,
        // which makes 4.
        EXPECT_EQ(clock.counterReads, highResolution ? 4 : 0);
    }
}

}  // namespace
