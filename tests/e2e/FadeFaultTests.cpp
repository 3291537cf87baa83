// An error in the middle of "Run Test": a test-only dwmapi.dll answers the start-up report and then fails when the
// composition probe asks it after the fade, by throwing a C++ exception or by an access violation, or makes the
// system turn one opacity of the fade down. The error box must find the window normal and opaque again, and the
// program goes on with its memo as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

struct FaultCase {
    const char* name;
    const char* standIn;
    const wchar_t* message;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class FadeFault : public ::testing::TestWithParam<FaultCase> {};

void ExpectNormalOpaqueAndShowing(HWND window, const RECT& normalFrame) {
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsZoomed(window));
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_TRUE(EqualRect(&frame, &normalFrame));
    EXPECT_EQ(WindowAlpha(window), 255);
}

TEST_P(FadeFault, PutsTheWindowBackBeforeTheErrorBoxAndAppendsNothing) {
    SystemDllReplacement standIn(WindowsPath(GetParam().standIn), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    HWND memo = ResultsMemo(window);
    const std::wstring memoBefore = WindowText(memo);
    // Wine's own library says off: "ON" shows that the stand-in answered.
    ASSERT_EQ(memoBefore, L"Windows7 AeroGlass is set ON\r\n\r\n");
    RECT normalFrame{};
    GetWindowRect(window, &normalFrame);

    HWND confirmation = OpenConfirmation(app.ProcessId(), window);
    ASSERT_NE(confirmation, nullptr);
    PressDialogButton(confirmation, IDOK);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), L"Vitrolux")) != nullptr; }))
        << "no error box";
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{GetParam().message});
    EXPECT_EQ(VisibleButtonTexts(box), std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(GetWindow(box, GW_OWNER), window) << "not owned by the main window";
    {
        SCOPED_TRACE("while the error box shows");
        ExpectNormalOpaqueAndShowing(window, normalFrame);
    }

    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the error box";
    ASSERT_TRUE(WaitUntilPainted(window)) << "the program does not answer after the error box";
    {
        SCOPED_TRACE("after the error box");
        ExpectNormalOpaqueAndShowing(window, normalFrame);
    }
    EXPECT_EQ(WindowText(memo), memoBefore);

    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    InTheProbe, FadeFault,
    ::testing::Values(
        // The crash reporter's text for a C++ error of no kind of the program's own, around the stand-in's message.
        FaultCase{"CppException", STANDIN_DWMAPI_FAULTING,
                  L"Unexpected error: forced fault in the stand-in DwmIsCompositionEnabled"},
        FaultCase{"AccessViolation", STANDIN_DWMAPI_PROBE_FAULT,
                  L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005."},
        // An opacity the system did not take is no step of the fade.
        FaultCase{"OpacityTurnedDown", STANDIN_DWMAPI_FAILING_ALPHA,
                  L"SetLayeredWindowAttributes failed with error 87: Invalid parameter."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
