// Faults inside a library that are not the program's error: one the library takes in its own handler, which stays
// the library's, and one on a thread the library started, which only the crash reporter sees and which ends the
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

TEST(OutsideFault, OneOnABackgroundThreadIsReportedWithoutAnOwnerAndEndsTheProcessWithItsCode) {
    ProgramOnStandIn program(STANDIN_DWMAPI_THREAD_FAULT);
    ASSERT_TRUE(program.Start());
    const App& app = program.Process();
    HWND window = program.MainWindow();
    // The switch calls the stand-in's DwmEnableComposition, which starts the thread that faults.
    HWND aeroSwitch = FindChild(window, L"Button", L"Turn Aero off");
    ASSERT_NE(aeroSwitch, nullptr);
    ClickButton(aeroSwitch);

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), kBoxCaption)) != nullptr; }))
        << "no crash report";
    EXPECT_EQ(StaticTexts(box),
              std::vector<std::wstring>{L"The program stopped because of an unexpected fault (code C0000005)."});
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "owned by a window of another thread";
    EXPECT_NE(GetWindowThreadProcessId(box, nullptr), GetWindowThreadProcessId(window, nullptr))
        << "not shown by the thread that faulted";
    PressDialogButton(box, IDOK);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(EXCEPTION_ACCESS_VIOLATION));
}

}  // namespace
}  // namespace e2e
