#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "LayerFixture.h"

namespace layer_test {
namespace {

// What a control's window still had when its WM_NCDESTROY came.
struct LastLook {
    HWND window;
    std::wstring control;  // class and text, to name the failing row
    bool destroyed = false;
    bool fontAlive = false;
};

LRESULT CALLBACK LookAtNcDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR looks) {
    if (message == WM_NCDESTROY) {
        for (LastLook& look : *reinterpret_cast<std::vector<LastLook>*>(looks)) {
            if (look.window != window) continue;
            const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
            LOGFONTW description{};
            look.destroyed = true;
            look.fontAlive = font != nullptr && GetObjectW(font, sizeof description, &description) == sizeof description;
        }
        RemoveWindowSubclass(window, LookAtNcDestroy, id);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

BOOL CALLBACK WatchControl(HWND window, LPARAM looks) {
    wchar_t className[64] = {};
    wchar_t text[64] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, text, 64);
    auto& all = *reinterpret_cast<std::vector<LastLook>*>(looks);
    all.push_back({window, std::wstring(className) + L" \"" + text + L"\""});
    SetWindowSubclass(window, LookAtNcDestroy, 1, static_cast<DWORD_PTR>(looks));
    return TRUE;
}

using TeardownTest = LayerTest;

// A control's window is destroyed before the control and the font it draws with: until its very last message
// the window answers WM_GETFONT with a font that still exists.
TEST_F(TeardownTest, EveryControlKeepsItsFontUntilItsWindowIsGone) {
    CountingForm& form = ShowMainWindow();
    std::vector<LastLook> looks;
    looks.reserve(16);
    EnumChildWindows(form.Handle(), WatchControl, reinterpret_cast<LPARAM>(&looks));
    ASSERT_EQ(looks.size(), 9u) << "three buttons, four labels with the memo's caption, two links and the memo";

    application_.reset();

    for (const LastLook& look : looks) {
        const std::string control(look.control.begin(), look.control.end());
        EXPECT_TRUE(look.destroyed) << control;
        EXPECT_TRUE(look.fontAlive) << control << ": its font was gone before its window";
    }
}

}  // namespace
}  // namespace layer_test
