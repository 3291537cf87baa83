// Faults inside a library that are not the program's error: one the library takes in its own handler, which stays
// the library's; one that abandons the call, after which the program runs on with the library's frames unwound;
// and one on a thread the library started or a stack overflow, which only the crash reporter sees and which end the
// process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

constexpr wchar_t kBoxCaption[] = L"Vitrolux";

// The program on a test dwmapi.dll under Windows 7, its main window shown and painted once Start() says so.
class ProgramOnStandIn {
public:
    explicit ProgramOnStandIn(const char* standIn)
        : standIn_(WindowsPath(standIn), L"dwmapi.dll"), settings_({.version = L"win7", .dwmapiOverride = L"native"}) {}
    bool Start() {
        window_ = app_.WaitForMainWindow();
        return window_ != nullptr && WaitUntilPainted(window_);
    }
    const App& Process() const { return app_; }
    HWND MainWindow() const { return window_; }

private:
    SystemDllReplacement standIn_;
    AppDefaults settings_;
    App app_;
    HWND window_ = nullptr;
};

TEST(OutsideFault, OneTheLibraryHandlesItselfIsNoErrorAndTheProgramRunsOn) {
    ProgramOnStandIn program(STANDIN_DWMAPI_HANDLED_FAULT);
    ASSERT_TRUE(program.Start());
    const App& app = program.Process();
    HWND window = program.MainWindow();
    // "ON" is the stand-in's own answer, which it gives only once its handler has taken the fault.
    EXPECT_EQ(WindowText(ResultsMemo(window)), L"Windows7 AeroGlass is set ON\r\n\r\n");
    EXPECT_EQ(FindDialog(app.ProcessId(), kBoxCaption), nullptr) << "the start-up reported an error";

    // The composition probe after the fade asks the stand-in again.
    const ConfirmedRun run = RunTestWithOk(app.ProcessId(), window);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(FindDialog(app.ProcessId(), kBoxCaption), nullptr) << "the fade reported an error";
    const auto blocks = FindResultBlocks(WindowText(ResultsMemo(window)));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].glassEnabled);

    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

constexpr wchar_t kProbeFaultReport[] = L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005.";

// "Run Test" answered with OK whose composition probe faults: the error box names the export and OK closes it.
void RunTestThroughAFaultingProbe(const App& app, HWND window) {
    HWND confirmation = OpenConfirmation(app.ProcessId(), window);
    ASSERT_NE(confirmation, nullptr);
    PressDialogButton(confirmation, IDOK);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), kBoxCaption)) != nullptr; }))
        << "no error box";
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{kProbeFaultReport});
    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the error box";
    ASSERT_TRUE(WaitUntilPainted(window)) << "the program does not answer after the error box";
}

// Two runs of "Run Test" in one process, the first ending in a fault that abandoned the probe's call.
void ExpectASecondRunAfterAnAbandonedCall(const char* standIn, bool secondProbeFaults) {
    ProgramOnStandIn program(standIn);
    ASSERT_TRUE(program.Start());
    const App& app = program.Process();
    HWND window = program.MainWindow();
    ASSERT_NO_FATAL_FAILURE(RunTestThroughAFaultingProbe(app, window));
    if (secondProbeFaults) {
        ASSERT_NO_FATAL_FAILURE(RunTestThroughAFaultingProbe(app, window));
        EXPECT_TRUE(FindResultBlocks(WindowText(ResultsMemo(window))).empty());
    } else {
        const ConfirmedRun run = RunTestWithOk(app.ProcessId(), window);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(FindDialog(app.ProcessId(), kBoxCaption), nullptr) << "the second run reported an error";
        // "ON" is the stand-in's answer only once its check has passed.
        const auto blocks = FindResultBlocks(WindowText(ResultsMemo(window)));
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_TRUE(blocks[0].glassEnabled);
    }
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

TEST(OutsideFault, ASecondOneThatNothingHandlesIsReportedAsTheFirstWasAndTheProgramRunsOn) {
    ExpectASecondRunAfterAnAbandonedCall(STANDIN_DWMAPI_PROBE_FAULT, true);
}

// The guard's own frame is gone with the first call: the library's handler still takes its fault in the second.
TEST(OutsideFault, OneTheLibraryHandlesAfterOneItDidNotStaysItsOwn) {
    ExpectASecondRunAfterAnAbandonedCall(STANDIN_DWMAPI_HANDLED_AFTER_UNHANDLED, false);
}

// The stand-in's second query faults while it holds a lock that only its termination handler gives back; its third
// answers only if another thread can take the lock.
TEST(OutsideFault, AnAbandonedCallUnwindsTheLibrarysFramesSoItsLockIsFreeAgain) {
    ExpectASecondRunAfterAnAbandonedCall(STANDIN_DWMAPI_FAULT_UNDER_LOCK, false);
}

// A report that ends the process, and the exit code that goes with it.
struct FatalReport {
    const wchar_t* text;
    DWORD exitCode;
};

constexpr wchar_t kFaultReportC0000005[] = L"The program stopped because of an unexpected fault (code C0000005).";

// The switch calls the stand-in's DwmEnableComposition, which faults in a way the program cannot go on after. The box
// shows one of the reports expected, and the process ends with that report's code.
void ExpectTheSwitchToEndTheProcessWithAReport(const char* standIn, const std::vector<FatalReport>& expected) {
    ProgramOnStandIn program(standIn);
    ASSERT_TRUE(program.Start());
    const App& app = program.Process();
    HWND window = program.MainWindow();
    const DWORD mainThread = GetWindowThreadProcessId(window, nullptr);
    HWND aeroSwitch = FindChild(window, L"Button", L"Turn Aero off");
    ASSERT_NE(aeroSwitch, nullptr);
    ClickButton(aeroSwitch);

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), kBoxCaption)) != nullptr; }))
        << "no crash report";
    const std::vector<std::wstring> texts = StaticTexts(box);
    const auto shown = std::find_if(expected.begin(), expected.end(), [&](const FatalReport& report) {
        return texts == std::vector<std::wstring>{report.text};
    });
    ASSERT_NE(shown, expected.end()) << "an unexpected report: " << ToUtf8(texts.empty() ? L"" : texts[0]);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "owned by a window of another thread";
    EXPECT_NE(GetWindowThreadProcessId(box, nullptr), mainThread) << "shown by the main window's thread";
    PressDialogButton(box, IDOK);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(shown->exitCode));
}

// The stand-in starts the thread that faults.
TEST(OutsideFault, OneOnABackgroundThreadIsReportedWithoutAnOwnerAndEndsTheProcessWithItsCode) {
    ExpectTheSwitchToEndTheProcessWithAReport(STANDIN_DWMAPI_THREAD_FAULT,
                                              {{kFaultReportC0000005, EXCEPTION_ACCESS_VIOLATION}});
}

// The main thread overflows its stack inside the guarded call, which leaves the overflow to the crash reporter.
// Where the system hands the overflow to a handler, the fault filter reports it with its code; Wine 8 on x86_64 has
// too little stack left to and ends the thread, and the reporter, which watches the main thread, reports the stop.
TEST(OutsideFault, AStackOverflowOnTheMainThreadIsReportedAndEndsTheProcess) {
    ExpectTheSwitchToEndTheProcessWithAReport(
        STANDIN_DWMAPI_STACK_OVERFLOW,
        {{L"The program stopped because of an unexpected fault (code C00000FD).", EXCEPTION_STACK_OVERFLOW},
         {L"The program stopped because of an unexpected error.", 3}});
}

}  // namespace
}  // namespace e2e
