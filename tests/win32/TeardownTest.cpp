#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "LayerFixture.h"
#include "platform/win32/Button.h"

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

// What a procedure put in front of a bound control asks while the control's object lets go of the window.
struct InFront {
    HFONT fontAtDestroy = nullptr;
    bool asked = false;
};

LRESULT CALLBACK AskAtDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR inFront) {
    if (message == WM_DESTROY) {
        auto& front = *reinterpret_cast<InFront*>(inFront);
        // Only the button's own procedure answers with its font; the default window procedure answers null.
        front.fontAtDestroy = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        front.asked = true;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, AskAtDestroy, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

using TeardownTest = LayerTest;

TEST_F(TeardownTest, AControlLetGoWithAnotherProcedureInFrontStillAnswersThroughItsOwnUntilItIsGone) {
    CountingForm& form = ShowMainWindow();
    InFront front;
    HWND window = nullptr;
    platform::CreateArgs args;
    args.name = "extra";
    args.text = L"Extra";
    args.bounds = {0, 0, 80, 24};
    {
        const platform::TButton button(form, args, false);
        window = button.Handle();
        ASSERT_TRUE(SetWindowSubclass(window, AskAtDestroy, 1, reinterpret_cast<DWORD_PTR>(&front)));
    }
    EXPECT_FALSE(IsWindow(window));
    ASSERT_TRUE(front.asked) << "the window was not destroyed with its object";
    EXPECT_EQ(front.fontAtDestroy, form.FormFont().Handle());
}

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
