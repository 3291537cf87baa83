/*
 * Runs the timed fade against fakes that write their events into one shared log, so a test can
 * check the exact order of confirming, maximising, fading, probing, reporting and restoring. Each
 * test sets the fakes' readings, answers or failures, calls Run, then compares the log, the
 * window's state and the text appended to the memo. The report text comes from the real formatter,
 * so the tests also cover the way from counter ticks to printed seconds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "doubles/FakeCounterClock.h"
#include "doubles/FakeLocalTimeSource.h"
#include "doubles/RecordingRunTestWindow.h"
#include "reports/RunTestText.h"
#include "timing/RunTest.h"

namespace {

platform::FormatSettings UnitedStates() {
    platform::FormatSettings settings;
    settings.shortDateFormat = L"M/d/yyyy";
    settings.dateSeparator = L"/";
    settings.timeSeparator = L":";
    settings.amDesignator = L"AM";
    settings.pmDesignator = L"PM";
    settings.decimalSymbol = L".";
    return settings;
}

class RunTestTest : public testing::Test {
protected:
    RunTestTest() {
        // The counter runs at 10,000 ticks per millisecond, so a difference of 1,881,234 ticks is
        // 188 whole milliseconds, printed as 0.188 seconds.
        clock.counterReadings = {1'000'000, 1'000'000 + 1'881'234};
        localTime.moments = {{2013, 5, 14, 15, 7, 9}};
    }

    void Run() {
        // The callbacks capture the fixture and read its members when called, so a test can change
        // glassOn, settings or the moments between two runs. Now() is called inside the report
        // callback, which puts "local time" in the log between the probe and the append.
        const timing::RunTestServices services{
            timebase, [this] { return Probe(); },
            [this](std::int32_t milliseconds, bool glassCompositionOn) {
                return reports::RunTestText(milliseconds, glassCompositionOn, localTime.Now(), settings);
            }};
        timing::RunTest(window, services);
    }

    bool Probe() {
        // Logged before the throw, so a failing probe still shows in the event order.
        log.push_back("probe");
        if (probeFails) throw std::runtime_error("probe");
        return glassOn;
    }

    // A full fade is 256 alpha steps, 255 down to 0 with both ends included, between two counter
    // readings. Any other event between the readings would count towards the measured time and
    // breaks the comparison.
    static std::vector<std::string> Fade() {
        std::vector<std::string> events{"counter"};
        for (int alpha = 255; alpha >= 0; --alpha) events.push_back("alpha " + std::to_string(alpha));
        events.push_back("counter");
        return events;
    }

    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> joined;
        for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    }

    // Members are built in the order of declaration, so the log comes before the fakes that write
    // to it, and the clock before the timebase that uses it.
    std::vector<std::string> log;
    FakeCounterClock clock{&log};
    platform::StopwatchTimebase timebase{clock};
    FakeLocalTimeSource localTime{log};
    platform::FormatSettings settings = UnitedStates();
    RecordingRunTestWindow window{log};
    bool glassOn = true;
    bool probeFails = false;
};

TEST_F(RunTestTest, CancelChangesNothing) {
    window.confirmAnswer = false;
    // Neither value is what restoring would leave (not maximised, alpha 255), so a restore after a
    // cancel would show.
    window.maximized = true;
    window.alpha = 200;
    Run();
    EXPECT_EQ(log, std::vector<std::string>{"confirm"});
    EXPECT_EQ(clock.frequencyQueries, 0);
    EXPECT_TRUE(window.maximized);
    EXPECT_EQ(window.alpha, 200);
}

TEST_F(RunTestTest, OkTimesExactlyTheFadeThenReportsAndRestores) {
    Run();
    EXPECT_EQ(log, Join({{"confirm", "maximized"},
                         Fade(),
                         {"probe", "local time", "append", "normal", "alpha 255", "scroll", "refresh"}}));
    EXPECT_EQ(window.memoItems, std::vector<std::wstring>{L"AlphaBlend test (5/14/2013 3:07:09 PM):\r\n"
                                                          L"* Aero Glass is ENABLED\r\n"
                                                          L"* AlphaBlend transition from 255 to 0 took 0.188 "
                                                          L"seconds!\r\n"});
    EXPECT_FALSE(window.maximized);
    EXPECT_EQ(window.alpha, 255);
}

TEST_F(RunTestTest, TwoRunsAppendTwoBlocks) {
    clock.counterReadings = {0, 25'000'000, 30'000'000, 31'234'000};
    // The second moment is midnight, for which the text gives the date alone.
    localTime.moments = {{2013, 5, 14, 15, 7, 9}, {2013, 5, 15, 0, 0, 0}};
    Run();
    glassOn = false;
    settings.decimalSymbol = L",";
    Run();
    // The frequency is asked for once and kept by the timebase, which both runs share.
    EXPECT_EQ(clock.frequencyQueries, 1);
    EXPECT_EQ(window.memoItems, (std::vector<std::wstring>{
                                    L"AlphaBlend test (5/14/2013 3:07:09 PM):\r\n"
                                    L"* Aero Glass is ENABLED\r\n"
                                    L"* AlphaBlend transition from 255 to 0 took 2.5 seconds!\r\n",
                                    L"AlphaBlend test (5/15/2013):\r\n"
                                    L"* Aero Glass is NOT enabled!\r\n"
                                    L"* AlphaBlend transition from 255 to 0 took 0,123 seconds!\r\n",
                                }));
}

TEST_F(RunTestTest, KeepsTheLowThirtyTwoBitsOfTheMilliseconds) {
    // The milliseconds reach the text as a signed 32-bit number. 2,147,483,648 is 2^31 and wraps
    // to -2,147,483,648 ms; 2^32 + 1500 loses its upper bits and leaves 1500 ms, which is 1.5
    // seconds.
    const struct {
        std::int64_t milliseconds;
        const wchar_t* secondsText;
    } cases[] = {
        {2'147'483'648LL, L"-2147483.6"},
        {4'294'967'296LL + 1500, L"1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.milliseconds << " ms");
        // The rows share one window, so the memo is emptied for the size check below to count this
        // run's text alone.
        window.memoItems.clear();
        clock.counterReadings = {0, c.milliseconds * 10'000};
        localTime.moments = {{2013, 5, 14, 0, 0, 0}};
        Run();
        ASSERT_EQ(window.memoItems.size(), 1u);
        EXPECT_EQ(window.memoItems[0], std::wstring(L"AlphaBlend test (5/14/2013):\r\n* Aero Glass is ENABLED\r\n"
                                                    L"* AlphaBlend transition from 255 to 0 took ") +
                                           c.secondsText + L" seconds!\r\n");
    }
}

// One step that fails. The window throws at failingEvent, with the event's name as the error text;
// for a failing probe failingEvent is empty and probeFails is set instead. The events listed run
// up to and including the failing one.
struct FailureCase {
    const char* failingStep;
    bool probeFails;
    std::string failingEvent;
    std::vector<std::string> eventsBeforeRestoring;
};

TEST_F(RunTestTest, AnErrorAfterMaximisingRestoresTheWindowAndGoesOn) {
    // The step to alpha 100 is logged and then fails, so the list has no second counter reading.
    const auto fadeTo100 = [] {
        std::vector<std::string> events{"counter"};
        for (int alpha = 255; alpha >= 100; --alpha) events.push_back("alpha " + std::to_string(alpha));
        return events;
    }();
    const std::vector<FailureCase> cases = {
        {"maximising", false, "maximized", {"confirm", "maximized"}},
        {"the fade", false, "alpha 100", Join({{"confirm", "maximized"}, fadeTo100})},
        {"the probe", true, "", Join({{"confirm", "maximized"}, Fade(), {"probe"}})},
        {"the append", false, "append", Join({{"confirm", "maximized"}, Fade(), {"probe", "local time", "append"}})},
        // Putting the window back fails too: it is still made opaque, and the first error goes on.
        {"the return to normal", false, "normal",
         Join({{"confirm", "maximized"}, Fade(), {"probe", "local time", "append", "normal"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingStep);
        log.clear();
        // Both readings are set anew for each row, since a failure during the fade uses only the
        // first.
        clock.counterReadings = {0, 1'000'000};
        window.failingEvent = c.failingEvent;
        probeFails = c.probeFails;
        const std::string expectedError = c.probeFails ? "probe" : c.failingEvent;

        try {
            Run();
            ADD_FAILURE() << "the error did not go on";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), expectedError);
        }

        // After the failing step nothing but the restore may follow. In the last row "normal"
        // therefore appears twice, once from the run itself and once from the restore, and alpha
        // 255 still comes after it.
        EXPECT_EQ(log, Join({c.eventsBeforeRestoring, {"normal", "alpha 255"}}));
        EXPECT_EQ(window.alpha, 255);
        // When the return to normal is what fails, the restore fails at it too, so the maximised
        // state is not checked.
        if (c.failingEvent != "normal") {
            EXPECT_FALSE(window.maximized);
        }
    }
}

}  // namespace
