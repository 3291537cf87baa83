// Faults inside a library that are not the program's error: one the library takes in its own handler, which stays
// the library's; one that abandons the call, after which the program runs on with the library's frames unwound;
// and one on a thread the library started or a stack overflow, which only the crash reporter sees and which end the
// process.
#include <gtest/gtest.h>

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

std::wstring FaultReport(DWORD code) {
    wchar_t digits[9];
    wsprintfW(digits, L"%08lX", code);
    return std::wstring(L"The program stopped because of an unexpected fault (code ") + digits + L").";
}

// The switch calls the stand-in's DwmEnableComposition, which faults in a way the program cannot go on after. The
// report comes in a box of no owner from another process than the program's, which has ended with the fault's
// code by the time the box shows; OK closes the box.
void ExpectTheSwitchToEndTheProcessWithAReport(const char* standIn, const std::wstring& report, DWORD code) {
    ProgramOnStandIn program(standIn);
    ASSERT_TRUE(program.Start());
    const App& app = program.Process();
    HWND window = program.MainWindow();
    HWND aeroSwitch = FindChild(window, L"Button", L"Turn Aero off");
    ASSERT_NE(aeroSwitch, nullptr);
    ClickButton(aeroSwitch);

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), kBoxCaption)) != nullptr; }))
        << "no crash report";
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{report});
    EXPECT_EQ(VisibleButtonTexts(box), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "owned by a window";
    DWORD boxProcess = 0;
    GetWindowThreadProcessId(box, &boxProcess);
    EXPECT_NE(boxProcess, app.ProcessId()) << "shown by the process that faulted";
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(code)) << "the box kept the process, or another code ended it";
    PressDialogButton(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the report";
}

struct FatalFault {
    const char* name;
    const char* standIn;
    DWORD code;
};

void PrintTo(const FatalFault& row, std::ostream* out) { *out << row.name; }

class FatalFaultOnAThread : public ::testing::TestWithParam<FatalFault> {};

TEST_P(FatalFaultOnAThread, IsReportedFromOutsideAndEndsTheProcessWithItsCode) {
    ExpectTheSwitchToEndTheProcessWithAReport(GetParam().standIn, FaultReport(GetParam().code), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    OutsideFault, FatalFaultOnAThread,
    ::testing::Values(
        // The stand-in starts the thread that faults.
        FatalFault{"Plain", STANDIN_DWMAPI_THREAD_FAULT, EXCEPTION_ACCESS_VIOLATION},
        // No other thread of the process can start, end or often show a box while it holds the loader lock.
        FatalFault{"HoldingTheLoaderLock", STANDIN_DWMAPI_FAULT_UNDER_LOADER_LOCK, EXCEPTION_ACCESS_VIOLATION},
        FatalFault{"WhileAnotherThreadHoldsTheLoaderLock", STANDIN_DWMAPI_LOADER_LOCK_ON_ANOTHER_THREAD,
                   EXCEPTION_ACCESS_VIOLATION},
        // A box allocates from the heap.
        FatalFault{"HoldingTheHeapLock", STANDIN_DWMAPI_FAULT_UNDER_HEAP_LOCK, EXCEPTION_ACCESS_VIOLATION},
        // A second thread raises 0xE0000002 once the first one's report has started its process: the process
        // still ends with the first one's code, after the first one's box.
        FatalFault{"BeforeASecondOne", STANDIN_DWMAPI_SECOND_FAULT_WHILE_REPORTED, EXCEPTION_ACCESS_VIOLATION}),
    [](const auto& info) { return std::string(info.param.name); });

// The main thread overflows its stack inside the guarded call, which leaves the overflow to the crash reporter.
TEST(OutsideFault, AStackOverflowOnTheMainThreadIsReportedAndEndsTheProcess) {
    ExpectTheSwitchToEndTheProcessWithAReport(STANDIN_DWMAPI_STACK_OVERFLOW, FaultReport(EXCEPTION_STACK_OVERFLOW),
                                              EXCEPTION_STACK_OVERFLOW);
}

}  // namespace
}  // namespace e2e
