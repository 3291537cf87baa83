#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "composition/CompositionService.h"
#include "doubles/FakeCounterClock.h"
#include "doubles/FakeLibraryLoader.h"
#include "doubles/FakeUtcTimeSource.h"
#include "doubles/RecordingAudioProbe.h"
#include "doubles/RecordingSeriesWindow.h"
#include "platform/DwmApi.h"
#include "platform/Error.h"
#include "timing/ComparisonSchedule.h"
#include "timing/SeriesAnalysis.h"
#include "timing/SeriesRun.h"

namespace timing {
namespace {

constexpr std::uint32_t kOff = platform::kDisableComposition;
constexpr std::uint32_t kOn = platform::kEnableComposition;

// One machine for one series: a composition that really switches, the window, the stopwatch's counter and
// the UTC clock, the last three writing into one event log.
struct Rig {
    explicit Rig(bool compositionOn) { loader.compositionOn = compositionOn; }

    SeriesResult Run(int fadeCount, bool compare, int seriesNumber = 1,
                     std::optional<double> withinPercent = std::nullopt) {
        const SeriesServices services{timebase, composition, utcTime, seriesNumber, audioProbe};
        return RunSeries(window, {fadeCount, compare, withinPercent, seed, std::nullopt, {}, audioProbe != nullptr},
                         services);
    }

    // A clock that moves on as the machine works: each wait while a switch settles takes its 100 ms, each opacity
    // step fadeMilliseconds / 256; a switch takes effect after `waitsPerSwitch` waits (at once with none).
    void TimeSwitchesAndFades(int waitsPerSwitch, std::int64_t fadeMilliseconds) {
        clock.readCounter = [this] { return now; };
        loader.obeysRequests = waitsPerSwitch == 0;
        window.onEvent = [this, waitsPerSwitch, fadeMilliseconds, waits = 0](const std::string& event) mutable {
            if (event.starts_with("alpha")) now += fadeMilliseconds * 10'000 / kFadeSteps;
            if (!event.starts_with("wait")) return;
            now += 100 * 10'000;
            if (++waits < waitsPerSwitch) return;
            waits = 0;
            loader.compositionOn = loader.requests.back() == kOn;
        };
    }

    std::optional<std::uint32_t> seed = 1;  // its units run B A A B, A B B A, B A A B, ...
    AudioProbe* audioProbe = nullptr;
    std::int64_t now = 0;

    // `action` runs when `event` happens during fade `fadeNumber`, counted from 1 after the warm-up fade (0),
    // spoilt fades included.
    void During(int fadeNumber, const std::string& event, std::function<void()> action) {
        window.onEvent = [fadeNumber, event, action, fades = -1](const std::string& happened) mutable {
            if (happened == "maximized") ++fades;
            if (fades == fadeNumber && happened == event) action();
        };
    }

    // Each fade takes the time `times` gives for the state composition is in as it starts and for how many fades
    // of that state ran before it; the warm-up fade takes kWarmUpMicroseconds, apart from them.
    void TimeFades(std::function<std::int64_t(bool on, int index)> times) {
        window.onEvent = [this, times, ran = std::array<int, 2>{}, warmedUp = false](const std::string& event) mutable {
            if (event != "maximized") return;
            const bool on = loader.compositionOn;
            QueueFade(warmedUp ? times(on, ran[on]++) : kWarmUpMicroseconds);
            warmedUp = true;
        };
    }

    // The counter's readings for one fade of this many microseconds, counted in 100-ns ticks.
    void QueueFade(std::int64_t microseconds) {
        for (int reading = 0; reading <= kFadeSteps; ++reading) {
            clock.counterReadings.push_back(nextCounter + microseconds * 10 * reading / kFadeSteps);
        }
        nextCounter += microseconds * 10 + 1'000'000;
    }

    static constexpr std::int64_t kWarmUpMicroseconds = 300'000;
    std::int64_t nextCounter = 0;

    long Count(const std::string& prefix) const {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& event) { return event.starts_with(prefix); });
    }

    std::vector<std::string> log;
    FakeLibraryLoader loader;
    platform::DwmApi dwm{loader};
    composition::CompositionService composition{{6, 1}, dwm};
    FakeCounterClock clock{&log};
    platform::StopwatchTimebase timebase{clock};
    FakeUtcTimeSource utcTime{&log};
    RecordingSeriesWindow window{log};
};

// "1" for each fade kept with composition on, "0" for off.
std::string States(const SeriesResult& result) {
    std::string states;
    for (const FadeRecord& fade : result.fades) states += fade.compositionOn ? '1' : '0';
    return states;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(SeriesRun, WithoutComparisonEachFadeIsTimedFromItsOwnStartAndRecordsTheStateAfterIt) {
    Rig rig(true);
    rig.clock.frequency = 20'000'000;  // two counts a tick
    std::vector<std::array<std::int64_t, kFadeSteps>> expectedTicks;
    std::int64_t counter = 7'000'000;
    // The warm-up fade reads the counter as often as any other and is far slower.
    for (int reading = 0; reading <= kFadeSteps; ++reading) {
        rig.clock.counterReadings.push_back(counter);
        counter += 900'000;
    }
    for (int fade = 0; fade < 3; ++fade) {
        counter += 40'000'000;  // the time between fades belongs to none of them
        rig.clock.counterReadings.push_back(counter);
        std::array<std::int64_t, kFadeSteps> ticks{};
        std::int64_t elapsed = 0;
        for (int step = 0; step < kFadeSteps; ++step) {
            const std::int64_t stepTicks = 3'000 + 17 * step + 1'000 * fade;
            elapsed += stepTicks;
            ticks[step] = elapsed;
            counter += 2 * stepTicks;
            rig.clock.counterReadings.push_back(counter);
        }
        expectedTicks.push_back(ticks);
    }
    const std::int64_t started[] = {1'368'543'229'000, 1'368'543'231'500, 1'368'543'233'250};
    rig.utcTime.moments = {1'368'543'228'000};
    rig.utcTime.moments.insert(rig.utcTime.moments.end(), std::begin(started), std::end(started));
    rig.During(2, "alpha 0", [&rig] { rig.loader.compositionOn = false; });

    const SeriesResult result = rig.Run(3, false, 4);

    EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
    EXPECT_EQ(result.fadesAsked, 3);
    ASSERT_EQ(result.fades.size(), 3u);
    EXPECT_EQ(States(result), "100");
    for (int fade = 0; fade < 3; ++fade) {
        SCOPED_TRACE(testing::Message() << "fade " << fade + 1);
        EXPECT_EQ(result.fades[fade].series, 4);
        EXPECT_EQ(result.fades[fade].startedUtcMilliseconds, started[fade]);
        EXPECT_EQ(result.fades[fade].elapsedTicksAfterStep, expectedTicks[fade]);
    }
    EXPECT_TRUE(rig.loader.requests.empty());
}

TEST(SeriesRun, AFadeReadsTheStopwatchAfterEachAssignmentAndNothingElse) {
    Rig rig(true);
    rig.Run(2, false);

    std::vector<std::string> fade{"maximized", "utc", "counter"};
    for (int alpha = 255; alpha >= 0; --alpha) {
        fade.push_back("alpha " + std::to_string(alpha));
        fade.push_back("counter");
    }
    fade.insert(fade.end(), {"normal", "alpha 255"});
    EXPECT_EQ(rig.log, Join({{"progress 0/2"}, fade, {"progress 0/2"}, fade, {"pump", "progress 1/2"}, fade,
                             {"end progress"}}));
    EXPECT_EQ(rig.loader.queries, 3);
}

std::string Digits(const SeriesResult& result, auto digit) {
    std::string digits;
    for (const FadeRecord& fade : result.fades) digits += std::to_string(digit(fade));
    return digits;
}

// Composition is first switched to the other state, where the warm-up fade runs, and back, where one more
// uncounted fade tells what a warmed-up fade costs; then each unit of A B B A or B A A B (A the state found) runs as
// the seed orders it (see ComparisonScheduleTest for the orders), switching only where the state changes, and the
// last request puts composition back as it was found. A switch costs nothing here, so blocks are single fades and
// no settling fade follows a switch.
TEST(SeriesRun, ComparisonSwitchesFirstThenRunsUnitsInTheOrderOfItsSeed) {
    struct Row {
        int fadesPerState;
        bool startsOn;
        std::uint32_t seed;
        std::string states;
        std::string units;
        std::string firstAfterSwitch;
        std::vector<std::uint32_t> requests;
    };
    const Row rows[] = {
        // Seed 1: B A A B.
        {2, true, 1, "0110", "1111", "1101", {kOff, kOn, kOff, kOn, kOff, kOn}},
        // Seed 1: B A A B, then half a unit, A B.
        {3, false, 1, "100101", "111122", "110111", {kOn, kOff, kOn, kOff, kOn, kOff, kOn, kOff}},
        // Seed 20261218: A B B A, B A A B.
        {4, true, 20261218, "10010110", "11112222", "01011101", {kOff, kOn, kOff, kOn, kOff, kOn, kOff, kOn}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fadesPerState << (row.startsOn ? " from on" : " from off") << ", seed "
                                        << row.seed);
        Rig rig(row.startsOn);
        rig.seed = row.seed;

        const SeriesResult result = rig.Run(row.fadesPerState, true);

        const int total = 2 * row.fadesPerState;
        EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
        EXPECT_EQ(result.fadesAsked, total);
        EXPECT_EQ(result.blockLength, 1);
        EXPECT_EQ(States(result), row.states);
        EXPECT_EQ(Digits(result, [](const FadeRecord& fade) { return fade.unit; }), row.units);
        EXPECT_EQ(Digits(result, [](const FadeRecord& fade) { return fade.firstAfterSwitch ? 1 : 0; }),
                  row.firstAfterSwitch);
        EXPECT_TRUE(std::ranges::all_of(result.fades, [&](const FadeRecord& fade) { return fade.seed == row.seed; }));
        EXPECT_EQ(rig.loader.requests, row.requests);
        EXPECT_EQ(rig.loader.compositionOn, row.startsOn);
        EXPECT_FALSE(result.settling);
        EXPECT_EQ(rig.Count("maximized"), total + 2);
        EXPECT_EQ(rig.Count("progress " + std::to_string(total - 1) + "/" + std::to_string(total)), 1);
    }
}

// A comparison given no seed draws one from the counter as it starts: comparisons that start at different readings,
// even neighbouring ones, draw different seeds (the schedule spreads each into its own order), and every fade carries
// the seed drawn.
TEST(SeriesRun, AComparisonWithoutASeedDrawsItsOwnFromTheCounter) {
    std::vector<std::uint32_t> seeds;
    for (const std::int64_t startReading : {0, 1, 2, 10'000'000}) {
        Rig rig(true);
        rig.seed = std::nullopt;
        rig.TimeSwitchesAndFades(0, 250);
        rig.now = startReading;

        const SeriesResult result = rig.Run(8, true);

        ASSERT_FALSE(result.fades.empty());
        const std::uint32_t drawn = result.fades.front().seed;
        EXPECT_TRUE(std::ranges::all_of(result.fades, [&](const FadeRecord& fade) { return fade.seed == drawn; }));
        seeds.push_back(drawn);
    }
    std::ranges::sort(seeds);
    EXPECT_EQ(std::ranges::adjacent_find(seeds), seeds.end()) << "two comparisons drew the same seed";
}

// The two switches around the warm-up fade and the fade after them tell what each costs; the block length follows
// for the count asked (BlockLengthTest holds the choice), every whole unit holds four blocks of counted fades, and a
// switch of a quarter fade or more is followed by a settling fade each time, before the block's own. The plan may
// fix the block length instead.
TEST(SeriesRun, TheBlockLengthFollowsWhatASwitchCostsAgainstAFadeForTheCountAsked) {
    const struct {
        int waitsPerSwitch;
        std::int64_t fadeMilliseconds;
        std::optional<int> asked;
        int blockLength;
        bool settling;
    } rows[] = {
        {0, 200, std::nullopt, 1, false},
        {10, 300, std::nullopt, 3, true},
        {30, 300, std::nullopt, 5, true},
        {0, 200, 4, 4, false},
        {10, 300, 2, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.waitsPerSwitch << " waits a switch, fades of " << row.fadeMilliseconds
                                        << " ms");
        Rig rig(true);
        rig.TimeSwitchesAndFades(row.waitsPerSwitch, row.fadeMilliseconds);

        const SeriesServices services{rig.timebase, rig.composition, rig.utcTime, 1, nullptr};
        const SeriesResult result = RunSeries(rig.window, {100, true, std::nullopt, rig.seed, row.asked, {}, false}, services);

        EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
        EXPECT_EQ(result.blockLength, row.blockLength);
        EXPECT_EQ(result.settling, row.settling);
        const std::vector<FadeRecord> counted = CountedFades(result.fades);
        ASSERT_EQ(counted.size(), 200u);
        for (std::size_t i = 0; i < counted.size(); ++i) {
            EXPECT_EQ(counted[i].unit, static_cast<int>(i) / (4 * row.blockLength) + 1) << "fade " << i;
            EXPECT_EQ(counted[i].blockLength, row.blockLength);
        }
        for (std::size_t i = 0; i < result.fades.size(); ++i) {
            const bool switched = i == 0 || result.fades[i - 1].compositionOn != result.fades[i].compositionOn;
            EXPECT_EQ(result.fades[i].settling, row.settling && switched) << "fade " << i;
        }
        const ComparisonSchedule schedule(*rig.seed, 100, row.blockLength);
        std::string scheduled;
        for (int i = 0; i < schedule.Size(); ++i) scheduled += schedule.At(i).stateA ? '1' : '0';
        std::string states;
        for (const FadeRecord& fade : counted) states += fade.compositionOn ? '1' : '0';
        EXPECT_EQ(states, scheduled);
    }
}

// Seed 20261218 runs A B B A: on, off, off, on from on.
// A series that is to stop once its result is known within 2 % looks at its interval only where a block ends with
// both states equally often (every fifth fade of a plain series), a plain series only from 100 fades on, a comparison
// only where a unit ends and from half the units asked on, at least 6 and at most 20, and never runs past its count.
// The rows' fade times make the
// answer plain by hand: constant times give an interval of width 0 as soon as one can be given. A plain series of
// 100 fades of 20 and 60 ms in turn and then 40 ms each stops on the interval from batches of ten fades,
// k = floor(n/2 + 1/2 - t(0.975, n/10 - 1) sqrt(d n)/2) with the design effect d at least 1: at 125 fades k is at
// most 50 (t = 2.200985), so x(50) is still 20 ms; at 130 the thirteen batches' mean ranks all equal the middle,
// d = 1, k = 53 with t = 2.178813, and x(53) to x(78) are all 40 ms. The
// rig's free switches give blocks of one, so a unit holds two fades of each state: the 15th unit ends with the 30th
// fade of each state, and both states stand equal halfway through every unit too, where no stop may come.
TEST(SeriesRun, StopsAtTheFirstEvenBlockEndWhereTheResultIsKnownNeverBeforeTenNorPastTheCount) {
    struct Row {
        const char* name;
        bool compare;
        int fadeCount;
        std::function<std::int64_t(bool on, int index)> times;
        SeriesOutcome outcome;
        long fadesPerState;
    };
    const auto steady = [](bool, int) -> std::int64_t { return 40'000; };
    const Row rows[] = {
        // The stop's 10-fade batches: k = floor(n/2 + 1/2 - t(0.975, n/10 - 1) sqrt(n)/2) first reaches past the
        // 50 scattered fades on either side at n = 130 (k = 53).
        {"plain, scattered first, then steady: known at 130", false, 200,
         [](bool, int index) -> std::int64_t { return index < 100 ? (index % 2 ? 60'000 : 20'000) : 40'000; },
         SeriesOutcome::ResultKnown, 130},
        {"plain and steady: no interval before 100", false, 150, steady, SeriesOutcome::ResultKnown, 100},
        {"compared and steady: known at the end of the 15th of 30 units", true, 60, steady, SeriesOutcome::ResultKnown,
         30},
        {"compared and steady, 19 units asked for: known at the end of the 9th", true, 38, steady,
         SeriesOutcome::ResultKnown, 18},
        {"compared and steady, 10 units asked for: known at the end of the 6th", true, 20, steady,
         SeriesOutcome::ResultKnown, 12},
        {"compared, each state scattered over 20 to 60 ms throughout: runs to its count", true, 44,
         [](bool on, int index) -> std::int64_t { return 20'000 + 1'000 * ((17 * index + (on ? 5 : 0)) % 41); },
         SeriesOutcome::Completed, 44},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(true);
        rig.TimeFades(row.times);

        const SeriesResult result = rig.Run(row.fadeCount, row.compare, 1, 2.0);

        const long states = row.compare ? 2 : 1;
        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(std::ssize(result.fades), states * row.fadesPerState);
        EXPECT_EQ(result.fadesAsked, states * row.fadeCount);
        // A comparison runs one uncounted fade more than the warm-up, after switching back.
        EXPECT_EQ(rig.Count("maximized"), states * row.fadesPerState + (row.compare ? 2 : 1));
        if (row.compare) {
            EXPECT_EQ(result.blockLength, 1);
            EXPECT_EQ(std::ranges::count_if(result.fades, &FadeRecord::compositionOn), row.fadesPerState);
            EXPECT_EQ(result.fades.back().unit, row.fadesPerState / 2);
        }
        EXPECT_TRUE(rig.loader.compositionOn);
    }
}

TEST(SeriesRun, AComparedFadeCountsOnlyWhenTheStateHeldBeforeAndAfterIt) {
    struct Row {
        const char* name;
        const char* momentOfChange;
        long fadesRun;  // the warm-up and the calibrating fade included
        std::vector<std::uint32_t> requests;
        std::string firstAfterSwitch;
    };
    const Row rows[] = {
        {"changed during the first fade: on is asked back and the fade run again", "alpha 100", 7,
         {kOff, kOn, kOn, kOff, kOn, kOn}, "1101"},
        {"changed after the first fade: it counts, and off is already there for the second", "normal", 6,
         {kOff, kOn, kOn, kOn}, "0001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(true);
        rig.seed = 20261218;
        // Fade 2 is the first counted one, after the warm-up (0) and the calibrating fade (1).
        rig.During(2, row.momentOfChange, [&rig] { rig.loader.compositionOn = false; });

        const SeriesResult result = rig.Run(2, true);

        EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
        EXPECT_EQ(States(result), "1001");
        EXPECT_EQ(Digits(result, [](const FadeRecord& fade) { return fade.firstAfterSwitch ? 1 : 0; }),
                  row.firstAfterSwitch);
        EXPECT_EQ(rig.Count("maximized"), row.fadesRun);
        EXPECT_EQ(rig.loader.requests, row.requests);
    }
}

TEST(SeriesRun, AStateThatCannotBeReachedOrKeptStopsTheComparison) {
    struct Row {
        const char* name;
        bool startsOn;
        std::function<void(Rig&)> arrange;
        SeriesOutcome outcome;
        std::wstring message;
        std::string states;
        std::vector<std::uint32_t> requests;
        bool waited;
    };
    const Row rows[] = {
        {"off is never reached", true, [](Rig& rig) { rig.loader.obeysRequests = false; },
         SeriesOutcome::CompositionUnreachable, L"Composition could not be switched off, so the comparison stopped.",
         "", {kOff, kOn}, true},
        {"on is never reached", false, [](Rig& rig) { rig.loader.obeysRequests = false; },
         SeriesOutcome::CompositionUnreachable, L"Composition could not be switched on, so the comparison stopped.",
         "", {kOn, kOff}, true},
        {"on is dropped during every fade", true,
         [](Rig& rig) {
             rig.seed = 20261218;  // on first
             rig.window.onEvent = [&rig](const std::string& event) {
                 if (event == "alpha 0") rig.loader.compositionOn = false;
             };
         },
         // On is asked back for the calibrating fade, then by each of the three tries, and the end puts it back.
         SeriesOutcome::CompositionUnreachable, L"Composition could not be kept on, so the comparison stopped.", "",
         {kOff, kOn, kOn, kOn, kOn, kOn}, false},
        {"off is reached only after some waiting", true,
         [](Rig& rig) {
             rig.loader.obeysRequests = false;
             rig.window.onEvent = [&rig, waits = 0](const std::string& event) mutable {
                 if (!event.starts_with("wait") || ++waits != 3) return;
                 rig.loader.compositionOn = false;
                 rig.loader.obeysRequests = true;
             };
         },
         SeriesOutcome::Completed, L"", "0110", {kOff, kOn, kOff, kOn, kOff, kOn}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(row.startsOn);
        row.arrange(rig);

        const SeriesResult result = rig.Run(2, true);

        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(States(result), row.states);
        EXPECT_EQ(rig.loader.requests, row.requests);
        EXPECT_EQ(rig.Count("wait") > 0, row.waited);
    }
}

// However the series ends, even by an error, it comes back with the fades done; an error's text, which for the
// program's own errors names the call, comes back with them.
TEST(SeriesRun, WindowAndCompositionEndAsTheyBeganHoweverTheSeriesEnds) {
    struct Row {
        const char* name;
        bool compare;
        std::function<void(Rig&)> arrange;
        SeriesOutcome outcome;
        std::wstring message;
        std::string states;
    };
    // Of a comparison: fade 4 is its third, after the warm-up and the calibrating fade.
    const auto throwDuringThirdFade = [](const std::string& event) {
        return [event](Rig& rig) { rig.During(4, event, [event] { throw std::runtime_error(event); }); };
    };
    const Row rows[] = {
        {"completed", true, [](Rig&) {}, SeriesOutcome::Completed, L"", "0110"},
        {"stopped after the first fade, keeping composition", false, [](Rig& rig) { rig.window.stopAtCheck = 1; },
         SeriesOutcome::StoppedByUser, L"", "1"},
        {"stopped after the first fade, comparing", true, [](Rig& rig) { rig.window.stopAtCheck = 1; },
         SeriesOutcome::StoppedByUser, L"", "0"},
        {"stopped after the third fade, comparing", true, [](Rig& rig) { rig.window.stopAtCheck = 3; },
         SeriesOutcome::StoppedByUser, L"", "011"},
        {"stopped after the third fade as the session ends, comparing", true,
         [](Rig& rig) {
             rig.window.stopAtCheck = 3;
             rig.window.sessionEnding = true;
         },
         SeriesOutcome::SessionEnding, L"", "011"},
        {"stopped while composition is being switched as the session ends", true,
         [](Rig& rig) {
             rig.loader.obeysRequests = false;
             rig.window.stopAtCheck = 3;
             rig.window.sessionEnding = true;
         },
         SeriesOutcome::SessionEnding, L"", ""},
        {"stopped while composition is being switched", true,
         [](Rig& rig) {
             rig.loader.obeysRequests = false;
             rig.window.stopAtCheck = 3;
         },
         SeriesOutcome::StoppedByUser, L"", ""},
        {"on cannot be kept", true,
         [](Rig& rig) {
             rig.window.onEvent = [&rig](const std::string& event) {
                 if (event == "alpha 0") rig.loader.compositionOn = false;
             };
         },
         SeriesOutcome::CompositionUnreachable, L"Composition could not be kept on, so the comparison stopped.", "0"},
        {"the window fails during the third fade", true, throwDuringThirdFade("alpha 100"), SeriesOutcome::Failed,
         L"alpha 100", "01"},
        {"the window fails to go back to normal, and again while cleaning up", true,
         [](Rig& rig) {
             rig.window.onEvent = [](const std::string& event) {
                 if (event == "normal") throw std::runtime_error(event);
             };
         },
         SeriesOutcome::Failed, L"normal", ""},
        {"reading composition fails after the third fade", true,
         [](Rig& rig) { rig.During(4, "alpha 0", [&rig] { rig.loader.queryRaises = true; }); }, SeriesOutcome::Failed,
         L"DwmIsCompositionEnabled raised", "01"},
        {"an error of no known kind", false, [](Rig& rig) { rig.During(2, "alpha 7", [] { throw 7; }); },
         SeriesOutcome::Failed, L"an error of unknown kind", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(true);
        row.arrange(rig);

        const SeriesResult result = rig.Run(2, row.compare);

        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(States(result), row.states);
        if (!rig.loader.obeysRequests) {
            EXPECT_EQ(rig.loader.requests.back(), kOn) << "composition was not asked back";
        } else {
            EXPECT_TRUE(rig.loader.compositionOn);
        }
        EXPECT_EQ(rig.window.alpha, 255);
        if (row.message != L"normal") {
            EXPECT_FALSE(rig.window.maximized);
        }
        EXPECT_EQ(rig.Count("end progress"), 1);
        EXPECT_EQ(rig.log.back(), "end progress");
    }
}

// Composition is asked back wherever a switch was asked for, even when an error came before the switch read back,
// and where it does not come back the result says so.
TEST(SeriesRun, CompositionIsPutBackOnEveryPathAndSaidWhenItDidNotComeBack) {
    {
        SCOPED_TRACE("reading the state fails while the first switch settles");
        Rig rig(true);
        rig.loader.obeysRequests = false;
        rig.window.onEvent = [&rig](const std::string& event) {
            if (event.starts_with("wait")) rig.loader.queryRaises = true;
        };
        const SeriesResult result = rig.Run(2, true);
        EXPECT_EQ(result.outcome, SeriesOutcome::Failed);
        EXPECT_EQ(rig.loader.requests, (std::vector<std::uint32_t>{kOff, kOn}));
        ASSERT_TRUE(result.compositionNotPutBack);
        EXPECT_EQ(*result.compositionNotPutBack,
                  L"Composition may not be back on after the series: DwmIsCompositionEnabled raised");
    }
    {
        SCOPED_TRACE("the system stops obeying after the last fade");
        Rig rig(true);  // seed 1: B A A B, so the comparison ends off
        rig.During(5, "normal", [&rig] { rig.loader.obeysRequests = false; });
        const SeriesResult result = rig.Run(2, true);
        EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
        EXPECT_EQ(rig.loader.requests.back(), kOn);
        ASSERT_TRUE(result.compositionNotPutBack);
        EXPECT_EQ(*result.compositionNotPutBack, L"Composition could not be put back on after the series: it is off now.");
    }
    {
        SCOPED_TRACE("put back");
        Rig rig(true);
        const SeriesResult result = rig.Run(2, true);
        EXPECT_FALSE(result.compositionNotPutBack);
        EXPECT_TRUE(rig.loader.compositionOn);
    }
}

// The system refuses the opacity during fade k, as SetLayeredWindowAttributes may: the k - 1 fades before it are
// kept, and the error's text names the call.
TEST(SeriesRun, ASeriesEndedByAnErrorKeepsTheFadesDoneBeforeIt) {
    const struct {
        bool compare;
        int failingFade;
    } rows[] = {{false, 1}, {false, 4}, {true, 1}, {true, 2}, {true, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.compare ? "comparing" : "keeping") << ", refused in fade "
                                        << row.failingFade);
        Rig rig(true);
        rig.During(row.failingFade, "alpha 100", [] {
            throw platform::SystemCallError(L"SetLayeredWindowAttributes", 87, L"Invalid parameter.");
        });

        const SeriesResult result = rig.Run(5, row.compare);

        EXPECT_EQ(result.outcome, SeriesOutcome::Failed);
        EXPECT_EQ(result.message, L"SetLayeredWindowAttributes failed with error 87: Invalid parameter.");
        // A comparison's first counted fade is its third, after the warm-up and the calibrating fade.
        EXPECT_EQ(std::ssize(result.fades), std::max(0, row.failingFade - (row.compare ? 2 : 1)));
        EXPECT_EQ(result.fadesAsked, row.compare ? 10 : 5);
        EXPECT_EQ(rig.window.alpha, 255);
        EXPECT_FALSE(rig.window.maximized);
        EXPECT_TRUE(rig.loader.compositionOn);
        EXPECT_EQ(rig.Count("end progress"), 1);
    }
}

// The audio probe runs from before each fade's maximise to after its restore, the warm-up and calibrating fades
// included, and once with nothing fading for as long as the fade before it took; each counted fade keeps its own
// window's figures, and however the series ends no probe is left running.
TEST(SeriesRun, TheAudioProbeRunsAroundEveryFadeAndOnceWithNothingFading) {
    for (const bool compare : {false, true}) {
        SCOPED_TRACE(compare ? "comparing" : "keeping");
        Rig rig(true);
        RecordingAudioProbe probe(rig.log);
        rig.audioProbe = &probe;
        rig.TimeSwitchesAndFades(0, 300);

        const SeriesResult result = rig.Run(2, compare);

        EXPECT_EQ(result.outcome, SeriesOutcome::Completed);
        EXPECT_EQ(probe.running, 0);
        std::vector<std::string> around;
        for (const std::string& event : rig.log) {
            if (event.starts_with("audio") || event == "maximized" || event == "normal" ||
                event.starts_with("pause")) {
                around.push_back(event);
            }
        }
        const std::vector<std::string> fade = {"audio start 128", "maximized", "normal", "audio stop"};
        // The idle window waits as long as the warm-up fade (plain) or the calibrating fade took: 300 ms.
        const std::vector<std::string> idle = {"audio start 128", "pause 300", "audio stop"};
        const std::vector<std::string> expected =
            compare ? Join({fade, fade, idle, fade, fade, fade, fade}) : Join({fade, idle, fade, fade});
        EXPECT_EQ(around, expected);
        // The idle window is the second (plain) or third window the probe measured.
        EXPECT_TRUE(result.idleAudio.probed);
        EXPECT_EQ(result.idleAudio.periods, compare ? 103 : 102);
        ASSERT_FALSE(result.fades.empty());
        EXPECT_TRUE(result.fades.front().audio.probed);
        EXPECT_EQ(result.fades.front().audio.periods, compare ? 104 : 103);
        EXPECT_EQ(result.fades.front().audio.conditions.priority, platform::AudioThreadPriority::ProAudioTask);
    }
}

TEST(SeriesRun, AStopOrAnErrorLeavesNoProbeRunning) {
    const struct {
        const char* name;
        std::function<void(Rig&)> arrange;
        SeriesOutcome outcome;
    } rows[] = {
        {"stopped by the user", [](Rig& rig) { rig.window.stopAtCheck = 2; }, SeriesOutcome::StoppedByUser},
        {"the window fails inside a fade",
         [](Rig& rig) { rig.During(2, "alpha 100", [] { throw std::runtime_error("alpha 100"); }); },
         SeriesOutcome::Failed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(true);
        RecordingAudioProbe probe(rig.log);
        rig.audioProbe = &probe;
        row.arrange(rig);
        const SeriesResult result = rig.Run(4, true);
        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(probe.running, 0);
    }
}

// Turned off, no probe runs and no fade claims figures of one.
TEST(SeriesRun, WithoutAProbeNoFadeHasAudioFigures) {
    Rig rig(true);
    const SeriesResult result = rig.Run(3, false);
    EXPECT_FALSE(result.idleAudio.probed);
    EXPECT_TRUE(std::ranges::none_of(result.fades, [](const FadeRecord& fade) { return fade.audio.probed; }));
    EXPECT_EQ(rig.Count("audio"), 0);
}

}  // namespace
}  // namespace timing
