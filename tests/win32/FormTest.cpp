/*
 * Checks the main window, built from its real design, by asking Windows about it: style, icon,
 * pointer, placement, tab and stacking order, hints and anchors. Most tests call ShowMainWindow,
 * act on the form with sent messages or window calls, then compare what the system reports with
 * the design's numbers. Sent messages are handled before the call returns, so handler counts and
 * errors can be read at once; changes of the window's show state are followed by Pump. The last
 * tests cover a form without a design and the notice of changed regional settings.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "LayerFixture.h"
#include "platform/win32/Button.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

namespace layer_test {
namespace {

// Takes the place of the system call that sets a window's opacity and records each value asked
// for, so a test can see which settings led to a call and which did not.
class CountingLayeredApi final : public platform::LayeredWindowApi {
public:
    void SetAlpha(HWND, BYTE alpha) override { values.push_back(alpha); }
    std::vector<BYTE> values;
};

using FormTest = LayerTest;

TEST_F(FormTest, IsALayeredWindowAtFullOpacityFromTheStart) {
    CountingForm& form = ShowMainWindow();
    EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // This query succeeds only after the opacity has been set through SetLayeredWindowAttributes,
    // so it shows more than the style bit: a layered window without that call would not appear on
    // the screen.
    ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(FormTest, TheTitleBarShowsTheProgramsIconItselfAndNoCopyMadeAtRegistration) {
    CountingForm& form = ShowMainWindow();
    const auto icon = GetClassLongPtrW(form.Handle(), GCLP_HICON);
    ASSERT_NE(icon, 0) << "the class has no icon";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(icon), &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    // GetIconInfo hands out new copies of both bitmaps, and the caller has to delete them; the
    // icon itself stays with the class.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(colour.bmWidth, 32) << "not the resource's own image";
    // The small icon must be the very same handle, so no scaled copy was made for it.
    EXPECT_EQ(GetClassLongPtrW(form.Handle(), GCLP_HICONSM), icon);
}

TEST_F(FormTest, OpacitySetterSkipsTheUnchangedValue) {
    CountingForm& form = ShowMainWindow();
    CountingLayeredApi api;
    // Replaced only after the window is shown, so the calls made while it was being created are
    // not in the list.
    form.SetLayeredWindowApi(api);

    form.SetAlphaBlendValue(255);
    EXPECT_TRUE(api.values.empty()) << "setting the current value must make no system call";
    form.SetAlphaBlendValue(254);
    form.SetAlphaBlendValue(254);
    form.SetAlphaBlendValue(255);
    // The opacity starts at 255. Setting 255 makes no call, the first 254 makes one, the second
    // 254 none, and the return to 255 one more, which leaves 254 and 255.
    EXPECT_EQ(api.values, (std::vector<BYTE>{254, 255}));
    EXPECT_EQ(form.AlphaBlendValue(), 255);
}

TEST_F(FormTest, RunsTheCreationHandlerOnceAndBindsButtonsByName) {
    CountingForm& form = ShowMainWindow();
    EXPECT_EQ(form.calls["FormCreate"], 1);
    const struct {
        const char* button;
        const char* handler;
    } bindings[] = {{"btnRunTest", "btnRunTestClick"}, {"btnClose", "btnCloseClick"}, {"btnSwitchAero", "btnSwitchAeroClick"}};
    for (const auto& binding : bindings) {
        // BM_CLICK makes the button act as if clicked and notify its parent, so this covers the
        // whole way from the button's name in the design to its handler. An unbound handler would
        // show as 0, since the map adds missing names with that count.
        SendMessageW(form.Control<platform::TButton>(binding.button)->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(form.calls[binding.handler], 1) << binding.button;
    }
}

TEST_F(FormTest, AnErrorInAHandlerReachesTheErrorHandlingAndTheWindowGoesOn) {
    CountingForm& form = ShowMainWindow();
    // The handler counts its call and then throws. The error must not escape through SendMessageW;
    // it has to end up in the fixture's list, with the window still visible.
    form.failingHandler = "btnRunTestClick";
    SendMessageW(form.Control<platform::TButton>("btnRunTest")->Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], L"failure in btnRunTestClick");
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

TEST_F(FormTest, AnchorsKeepTheMemoAndLinksToTheBottomWhenMaximised) {
    CountingForm& form = ShowMainWindow();
    const RECT runTestBefore = form.Control<platform::TButton>("btnRunTest")->BoundsRect();
    const RECT captionBefore = form.Control<platform::TsMemo>("mmo1")->BoundLabel()->BoundsRect();

    ShowWindow(form.Handle(), SW_MAXIMIZE);
    Pump();
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // The maximised client area must be taller than the designed 319, or the checks below would
    // hold even if nothing had moved.
    ASSERT_GT(client.bottom, 319);

    const RECT memo = form.Control<platform::TsMemo>("mmo1")->BoundsRect();
    EXPECT_EQ(memo.top, 112);
    // The memo keeps its top at 112 and a gap of 38 below it, together 150. In the designed height
    // of 319 it is 169 high and ends at 281; in a client area 1000 high it would be 850 high and
    // end at 962.
    EXPECT_EQ(memo.bottom - memo.top, client.bottom - 150);
    EXPECT_EQ(memo.right - memo.left, 353);
    for (const char* link : {"sWebLabel1", "sWebLabel2"}) {
        EXPECT_EQ(form.Control<platform::TsWebLabel>(link)->BoundsRect().bottom, client.bottom - 8) << link;
    }
    const RECT runTest = form.Control<platform::TButton>("btnRunTest")->BoundsRect();
    // The button and the memo's caption are tied to the top, so their rectangles must not change
    // at all.
    EXPECT_TRUE(EqualRect(&runTest, &runTestBefore));
    const RECT caption = form.Control<platform::TsMemo>("mmo1")->BoundLabel()->BoundsRect();
    EXPECT_TRUE(EqualRect(&caption, &captionBefore));

    ShowWindow(form.Handle(), SW_RESTORE);
    Pump();
    // Back at the designed size the memo must end at 281 again, so the anchors do not build up an
    // error over a round of resizing.
    EXPECT_EQ(form.Control<platform::TsMemo>("mmo1")->BoundsRect().bottom, 281);
}

// Counts the moves the system reports to the form's children while it lives.
class ChildMoveCounter {
public:
    explicit ChildMoveCounter(HWND form) {
        // A hook procedure is given no pointer to an object, so the form and the count are static.
        // Only one counter can therefore be in use at a time, and each new one starts again from
        // zero.
        form_ = form;
        moves_ = 0;
        // Hooks this thread only, so no module handle is needed, and sees a sent message before
        // its window procedure does.
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Count, nullptr, GetCurrentThreadId());
    }
    ~ChildMoveCounter() { UnhookWindowsHookEx(hook_); }
    ChildMoveCounter(const ChildMoveCounter&) = delete;
    ChildMoveCounter& operator=(const ChildMoveCounter&) = delete;
    int Moves() const { return moves_; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // SetWindowPos sends this message even when the new place equals the old one, so a
        // needless move is counted too. The parent test leaves out the form itself and anything
        // deeper than its direct children.
        if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGING && GetParent(sent->hwnd) == form_) ++moves_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND form_ = nullptr;
    static inline int moves_ = 0;
    HHOOK hook_;
};

TEST_F(FormTest, ASizeReportThatChangesNothingMovesNoControl) {
    CountingForm& form = ShowMainWindow();
    RECT client{};
    GetClientRect(form.Handle(), &client);
    const ChildMoveCounter counter(form.Handle());
    // Repeats the size that the client area already has, so a layout that placed its controls
    // again regardless would be caught.
    SendMessageW(form.Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(counter.Moves(), 0);
    // The counter sees the moves a real change makes: the memo and the links follow the bottom edge.
    SetWindowPos(form.Handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Without this check a hook that was never installed would also report zero moves. The memo
    // and the two links make at least three.
    EXPECT_GE(counter.Moves(), 3);
}

TEST_F(FormTest, TabMovesRunTestCloseSwitchMemoAndRoundAgain) {
    CountingForm& form = ShowMainWindow();
    const std::vector<HWND> expected = {
        form.Control<platform::TButton>("btnRunTest")->Handle(), form.Control<platform::TButton>("btnClose")->Handle(),
        form.Control<platform::TButton>("btnSwitchAero")->Handle(), form.Control<platform::TsMemo>("mmo1")->Handle()};
    // Starts at the last tab stop, so the first step already tests the way round from the memo to
    // the first button; the three steps after it lead back to the memo.
    HWND current = expected.back();
    for (HWND next : expected) {
        current = GetNextDlgTabItem(form.Handle(), current, FALSE);
        EXPECT_EQ(current, next);
    }
    // The memo lets Tab go on to the next control instead of typing it.
    MSG tab{expected.back(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // The dialog code is asked for with the Tab message itself, since a control may answer
    // differently for each key. None of the three flags that claim the key may be set.
    const LRESULT code = SendMessageW(expected.back(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab));
    EXPECT_FALSE(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE));
}

// The z-order is the order a screen reader reads the controls in: the tab stops as Tab visits them, then the
// labels as the design lists them, and the memo's caption, which the design does not list, after them all.
TEST_F(FormTest, StacksTheTabStopsFirstThenTheLabelsAndTheMemosCaptionLast) {
    CountingForm& form = ShowMainWindow();
    std::vector<HWND> expected;
    for (const char* name : {"btnRunTest", "btnClose", "btnSwitchAero", "mmo1", "lblDescription", "lblDesc",
                             "sWebLabel1", "sWebLabel2"}) {
        expected.push_back(form.FindControl(name)->Handle());
    }
    expected.push_back(form.Control<platform::TsMemo>("mmo1")->BoundLabel()->Handle());
    std::vector<HWND> stacked;
    // GW_CHILD gives the child at the top of the z-order and GW_HWNDNEXT the one below it, so the
    // list runs from top to bottom.
    for (HWND child = GetWindow(form.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        stacked.push_back(child);
    }
    EXPECT_EQ(stacked, expected);
}

TEST_F(FormTest, OnlyTheSwitchAndTheInformationLinkShowHints) {
    CountingForm& form = ShowMainWindow();
    EXPECT_EQ(form.HintWindow(), nullptr) << "made before it was needed";
    // The hint window exists only from this call on, which is why the handle is fetched again
    // after it.
    form.PrepareHints();
    HWND hints = form.HintWindow();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(SendMessageW(hints, TTM_GETTOOLCOUNT, 0, 0), 2);
    const struct {
        const char* control;
        std::wstring hint;
    } expected[] = {
        {"btnSwitchAero", L"This button will turn AeroGlass ON or OFF.\r\nAny changes made to the system will be undone when the application closes."},
        {"sWebLabel2", L"Click here for more information on this test and DAW optimization"},
    };
    for (const auto& row : expected) {
        wchar_t text[256] = {};
        TOOLINFOW tool{};
        // The size without the structure's last member, which older versions of the common
        // controls accept as well.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = form.Handle();
        // A hint is looked up by the form's handle together with an ID, and the ID is the handle
        // of the control it belongs to. The text is written into the buffer set below.
        tool.uId = reinterpret_cast<UINT_PTR>(form.FindControl(row.control)->Handle());
        tool.lpszText = text;
        SendMessageW(hints, TTM_GETTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), row.hint) << row.control;
    }
}

TEST_F(FormTest, ClientAreaAndPlacementFollowTheDesign) {
    CountingForm& form = ShowMainWindow();
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // The design's size is that of the client area; the frame around it is larger and depends on
    // the system, so the placement below is worked out from the measured frame.
    EXPECT_EQ(client.right, 572);
    EXPECT_EQ(client.bottom, 319);
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    // Centred on the primary screen, but never left of 0. On a screen 1920 wide, a frame of 588
    // starts at (1920 - 588) / 2 = 666; a frame wider than the screen starts at 0.
    EXPECT_EQ(frame.left, std::max<LONG>(0, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2));
    EXPECT_EQ(frame.top, std::max<LONG>(0, (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2));
}

TEST_F(FormTest, TheWindowAndItsLabelsShowTheArrowPointer) {
    CountingForm& form = ShowMainWindow();
    // The system's own pointers are shared, so loading the arrow again gives the same handle and
    // comparing handles is enough.
    const auto arrow = reinterpret_cast<ULONG_PTR>(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(GetClassLongPtrW(form.Handle(), GCLP_HCURSOR), arrow);
    for (const char* name : {"lblDescription", "sWebLabel1"}) {
        const platform::TControl* label = form.FindControl(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(GetClassLongPtrW(label->Handle(), GCLP_HCURSOR), arrow) << name;
    }
}

TEST_F(FormTest, AFrameResizedBeforeItsFirstShowIsCentredForItsNewSize) {
    application_->MainFormOnTaskBar = true;
    // Creates the form without showing it, so that its size can be changed between the two steps.
    application_->CreateForm(form_);
    RECT made{};
    GetWindowRect(form_->Handle(), &made);
    const int width = made.right - made.left + 120;
    const int height = made.bottom - made.top + 60;
    // The corner stays while the frame grows by 120 and 60. To be centred for the new size, a
    // frame that was centred before has to move 60 to the left and 30 up when it is first shown,
    // provided it fits on the screen.
    SetWindowPos(form_->Handle(), nullptr, made.left, made.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    form_->ShowFirstTime(SW_SHOWNORMAL);
    Pump();
    RECT shown{};
    GetWindowRect(form_->Handle(), &shown);
    EXPECT_EQ(shown.right - shown.left, width);
    EXPECT_EQ(shown.left, std::max<LONG>(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2));
    EXPECT_EQ(shown.top, std::max<LONG>(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2));
}

}  // namespace
}  // namespace layer_test

namespace layer_test {
namespace {

// A form whose class name has no design among the resources, so creating it must fail. It offers
// no handlers either.
class FormWithoutDesign : public platform::TForm {
public:
    FormWithoutDesign() : TForm("TFormWithoutDesign") {}

protected:
    std::function<void()> FindHandler(std::string_view) override { return nullptr; }
};

TEST_F(FormTest, AFormWhoseDesignIsMissingIsNotKeptAndTheErrorGoesToTheCaller) {
    FormWithoutDesign* form = nullptr;
    EXPECT_THROW(application_->CreateForm(form), platform::Error);
    // The caller's pointer must be left null and the application must not keep the failed form as
    // its main form, or later code would use a window that was never built.
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(application_->MainForm(), nullptr);
}

TEST_F(FormTest, AnnouncedRegionalSettingsChangeReachesTheApplication) {
    CountingForm& form = ShowMainWindow();
    int reloads = 0;
    application_->OnRegionalSettingsChange = [&reloads] { ++reloads; };
    // The text sent with this message names the group of settings that changed. Only "intl", the
    // regional one, may call the handler; a change of the window metrics must leave the count at
    // 0.
    SendMessageW(form.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"WindowMetrics"));
    EXPECT_EQ(reloads, 0);
    SendMessageW(form.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace layer_test
