// An error in the middle of "Run Test": a test-only dwmapi.dll answers the start-up report and then throws when
// the composition probe asks it after the fade. The error box must find the window normal and opaque again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

// The crash reporter's text for a C++ error of no kind of the program's own, around the stand-in's message.
constexpr wchar_t kFaultMessage[] = L"Unexpected error: forced fault in the stand-in DwmIsCompositionEnabled";

std::wstring FaultingStandInPath() {
    std::wstring path = L"Z:" + ToWide(STANDIN_DWMAPI_FAULTING);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

void ExpectNormalOpaqueAndShowing(HWND window, const RECT& normalFrame) {
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsZoomed(window));
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_TRUE(EqualRect(&frame, &normalFrame));
    EXPECT_EQ(WindowAlpha(window), 255);
}

TEST(FadeFault, PutsTheWindowBackBeforeTheErrorBoxAndAppendsNothing) {
    SystemDllReplacement standIn(FaultingStandInPath(), L"dwmapi.dll");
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
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{kFaultMessage});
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

}  // namespace
}  // namespace e2e
