// The main window as the real program opens it: placement, controls, styles, anchors, taskbar presence.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// Launches the real program and compares its main window, as seen from another process, with the
// design's exact pixels, texts and styles. The fixture's App member starts a fresh process for
// each fixture test, SetUp waits for the window, and the process is killed with the fixture, so no
// window state carries over between tests. Since the program lays out and moves focus on its own
// thread, tests that provoke a change poll for the result before they compare. The hint and
// show-command tests start their own App, because the pointer position or start-up option must be
// set before the launch.
constexpr int kClientWidth = 572;
constexpr int kClientHeight = 319;
constexpr wchar_t kDescription[] =
    L"This program tests the effect of changing the AlphaBlend (modifying the Alpha Channel) of a Windows form.";
constexpr wchar_t kSwitchNote[] = L"This button only affects AeroGlass while the app is running!";

// Gives corner and size, not the four edges: {16, 112, 369, 281} becomes "16,112 353x169".
std::string Describe(RECT rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

class MainWindow : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use window_ without
    // checking it.
    void SetUp() override {
        window_ = app_.WaitForMainWindow();
        ASSERT_NE(window_, nullptr) << "the main window did not show";
    }

    HWND Memo() const { return ChildOfClass(L"Edit", 0); }
    // The index counts only children of that class, in z-order. Too large an index gives null,
    // which callers must assert on before they use the handle.
    HWND ChildOfClass(const wchar_t* className, size_t index) const {
        const auto children = Children(window_, className);
        return index < children.size() ? children[index] : nullptr;
    }

    App app_;
    HWND window_ = nullptr;
};

TEST_F(MainWindow, HasItsCaptionAndClientSizeAndIsCentredOnThePrimaryScreen) {
    EXPECT_EQ(WindowText(window_), L"Vitrolux");
    const SIZE client = ClientSize(window_);
    EXPECT_EQ(client.cx, kClientWidth);
    EXPECT_EQ(client.cy, kClientHeight);

    RECT frame{};
    GetWindowRect(window_, &frame);
    // On a screen 1024 wide, a frame 580 wide belongs at 222. A frame wider than the screen would
    // give a negative left, so the value is held at the left edge of the virtual screen, which is
    // itself negative when a monitor stands left of the primary one. The explicit int is needed
    // because the arguments mix LONG and int.
    const int expectedLeft = std::max<int>((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2,
                                           GetSystemMetrics(SM_XVIRTUALSCREEN));
    const int expectedTop = std::max<int>((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2,
                                          GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(frame.left, expectedLeft);
    EXPECT_EQ(frame.top, expectedTop);
}

TEST_F(MainWindow, IsLayeredAndFullyOpaqueThroughTheAlphaAlone) {
    EXPECT_TRUE(GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // This call fails for a layered window whose attributes were never set through
    // SetLayeredWindowAttributes, so the style bit alone is not enough to pass.
    ASSERT_TRUE(GetLayeredWindowAttributes(window_, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
    // Compared for equality, not by mask: a colour key set beside the alpha would fail too.
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

// One row of the expected layout. A control is found by its class and its position among siblings
// of that class, so a change in creation order breaks the rows even when nothing moves on screen.
struct PlacedControl {
    const wchar_t* className;
    const wchar_t* text;  // null: the implementer's text, which must not be empty
    size_t indexInClass;
    RECT place;           // left, top, right, bottom; labels size themselves, so only their corner is checked
    bool fixedSize;
};

// Right and bottom are written as corner plus size: "Run Test" spans 431 to 554 and 92 to 128. The
// zeros in the label rows are never compared, as fixedSize is false there.
const PlacedControl kControls[] = {
    {L"TLabel", kDescription, 0, {6, 8, 0, 0}, false},
    {L"TLabel", kSwitchNote, 1, {431, 182, 0, 0}, false},
    {L"TsWebLabel", nullptr, 0, {16, 298, 0, 0}, false},
    {L"TsWebLabel", L"Click for more info", 1, {468, 298, 0, 0}, false},
    {L"Button", L"Run Test", 0, {431, 92, 431 + 123, 92 + 36}, true},
    {L"Button", L"Close", 1, {431, 249, 431 + 123, 249 + 32}, true},
    {L"Button", L"Turn Aero off", 2, {431, 149, 431 + 123, 149 + 35}, true},
    {L"Edit", nullptr, 0, {16, 112, 16 + 353, 112 + 169}, true},
};

TEST_F(MainWindow, PlacesEveryControlOfTheDesignWithItsText) {
    for (const auto& row : kControls) {
        SCOPED_TRACE(ToUtf8(row.className) + " #" + std::to_string(row.indexInClass));
        HWND control = ChildOfClass(row.className, row.indexInClass);
        ASSERT_NE(control, nullptr);
        if (row.text) {
            EXPECT_EQ(WindowText(control), row.text);
        } else if (std::wstring(row.className) != L"Edit") {
            EXPECT_FALSE(WindowText(control).empty());
        }
        const RECT actual = RectInParent(control);
        EXPECT_EQ(actual.left, row.place.left) << Describe(actual);
        EXPECT_EQ(actual.top, row.place.top) << Describe(actual);
        if (row.fixedSize) {
            EXPECT_EQ(actual.right, row.place.right) << Describe(actual);
            EXPECT_EQ(actual.bottom, row.place.bottom) << Describe(actual);
        }
        EXPECT_TRUE(IsWindowVisible(control));
    }
}

// GetFocus sees only the caller's own message queue, so the focus is read through the window's
// thread. Null means either that nothing there has the focus or that the query failed.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The buttons share one class, so they are told apart by caption; other controls go by class name.
std::wstring FocusName(HWND window) {
    HWND focus = FocusOf(window);
    if (!focus) return L"<none>";
    return ClassName(focus) == L"Button" ? WindowText(focus) : ClassName(focus);
}

TEST_F(MainWindow, TabMovesFocusThroughTheControlsInDesignOrder) {
    // A disabled control is skipped, as the composition switch is while composition is off.
    std::vector<std::wstring> expected;
    for (const wchar_t* button : {L"Run Test", L"Close", L"Turn Aero off"}) {
        if (IsWindowEnabled(FindChild(window_, L"Button", button))) expected.push_back(button);
    }
    expected.push_back(L"Edit");
    // The first stop is repeated to prove that Tab wraps round from the memo. With all three
    // buttons enabled the list has five entries, reached with four Tabs.
    expected.push_back(expected.front());

    // The window can be shown before a control has the focus, and the first visited name must be a
    // real one.
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window_) != nullptr; })) << "nothing has the focus";
    std::vector<std::wstring> visited = {FocusName(window_)};
    while (visited.size() < expected.size()) {
        HWND focus = FocusOf(window_);
        PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
        // Bits 30 and 31 say that the key was down and is now released; with a repeat count of 1
        // the value is 0xC0000001.
        PostMessageW(focus, WM_KEYUP, VK_TAB, 1u | 3u << 30);
        // If the focus stays put, the loop stops with a short list, and the comparison below shows
        // how far Tab got.
        if (!WaitUntil([&] { return FocusOf(window_) != focus; })) break;
        visited.push_back(FocusName(window_));
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindow, ShowsTheMemoCaptionAboveTheMemo) {
    HWND caption = FindChild(window_, L"TLabel", L"Test Results:");
    ASSERT_NE(caption, nullptr);
    const RECT place = RectInParent(caption);
    EXPECT_EQ(place.left, 16) << Describe(place);
    EXPECT_EQ(place.top, 99) << Describe(place);
    // The caption's bottom equals the memo's top, so the two touch without overlapping.
    EXPECT_EQ(place.bottom, 112) << Describe(place);
}

TEST_F(MainWindow, MemoWrapsWordsScrollsVerticallyAndStaysEditable) {
    HWND memo = Memo();
    ASSERT_NE(memo, nullptr);
    const LONG style = GetWindowLongW(memo, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    // A multiline edit control wraps words only when it has neither this style nor a horizontal
    // scroll bar.
    EXPECT_FALSE(style & ES_AUTOHSCROLL);
    EXPECT_FALSE(style & ES_READONLY);
}

TEST_F(MainWindow, MemoKeepsTextBeyondTheEditControlsDefaultLimit) {
    HWND memo = Memo();
    ASSERT_NE(memo, nullptr);
    // Lines of ordinary length: Wine re-wraps a whole paragraph on every change.
    std::wstring text;
    // Each line is 78 characters with its line break, so the loop stops after 1283 lines, at
    // 100074 characters.
    const std::wstring line = std::wstring(76, L'x') + L"\r\n";
    while (text.size() < 100000) text += line;
    SetWindowTextByMessage(memo, text);
    // An empty selection at the end puts the caret there, so the replacement appends. This step is
    // the one that meets the limit, which does not apply to text set as a whole by WM_SETTEXT.
    SendAndWait(memo, EM_SETSEL, text.size(), text.size());
    ReplaceSelection(memo, L"last line\r\n");
    EXPECT_EQ(WindowText(memo), text + L"last line\r\n");
}

TEST_F(MainWindow, KeepsItsAnchorsWhenMaximisedAndRestored) {
    HWND memo = Memo();
    HWND runTest = FindChild(window_, L"Button", L"Run Test");
    const auto links = Children(window_, L"TsWebLabel");
    ASSERT_TRUE(memo && runTest && links.size() == 2);
    // Measured from the first link before resizing, then required of both links afterwards.
    const int linkGap = kClientHeight - RectInParent(links[0]).bottom;

    ShowWindow(window_, SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(window_) && ClientSize(window_).cy > kClientHeight; }));
    const int height = ClientSize(window_).cy;
    // 38 is the design's gap under the memo, 319 - (112 + 169). The height checked below follows
    // from it: height - 112 - 38, so a client area 700 high needs a memo 550 high.
    const bool anchored = WaitUntil([&] { return RectInParent(memo).bottom == height - 38; });
    const RECT memoPlace = RectInParent(memo);
    EXPECT_TRUE(anchored) << "memo " << Describe(memoPlace) << " in a client area " << height << " high";
    EXPECT_EQ(memoPlace.left, 16);
    EXPECT_EQ(memoPlace.top, 112);
    EXPECT_EQ(memoPlace.right - memoPlace.left, 353);
    EXPECT_EQ(memoPlace.bottom - memoPlace.top, height - 150);
    for (HWND link : links) {
        EXPECT_EQ(height - RectInParent(link).bottom, linkGap) << Describe(RectInParent(link));
    }
    // The button is expected to keep its distance from the top left corner, unlike the links,
    // which follow the bottom edge.
    const RECT buttonPlace = RectInParent(runTest);
    EXPECT_EQ(buttonPlace.left, 431);
    EXPECT_EQ(buttonPlace.top, 92);

    ShowWindow(window_, SW_RESTORE);
    ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(window_) && RectInParent(memo).bottom == 112 + 169; }))
        << Describe(RectInParent(memo));
    EXPECT_EQ(RectInParent(links[0]).top, 298);
}

TEST_F(MainWindow, IsTheProgramsOnlyTaskbarWindow) {
    std::vector<HWND> taskbarWindows;
    for (HWND window : TopLevelWindows(app_.ProcessId())) {
        const bool unowned = GetWindow(window, GW_OWNER) == nullptr;
        const bool toolWindow = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
        // A visible window without an owner gets a taskbar button unless it is a tool window.
        if (IsWindowVisible(window) && unowned && !toolWindow) taskbarWindows.push_back(window);
    }
    EXPECT_EQ(taskbarWindows, std::vector<HWND>{window_});
}

// Each is bound when a command first needs it: a link (shell32), a screen reader (oleacc), a chart saved as PNG
// (windowscodecs), the Save dialog (comdlg32); the application's hidden window, when a box or an owned window
// first needs an owner (AcverTests sees it made).
TEST_F(MainWindow, LoadsNoLibraryAndMakesNoChartThatOnlyACommandNeeds) {
    // Waiting for the first paint lets the start-up work happen before the modules are listed.
    ASSERT_TRUE(WaitUntilPainted(window_));
    const auto modules = LoadedModules(app_.ProcessId());
    // An empty list would let every check below pass without proving anything.
    ASSERT_FALSE(modules.empty());
    // The names must be in lower case, as LoadedModules returns them, because the search is exact.
    for (const wchar_t* onRequest : {L"shell32.dll", L"oleacc.dll", L"windowscodecs.dll", L"comdlg32.dll"}) {
        EXPECT_EQ(std::find(modules.begin(), modules.end(), onRequest), modules.end()) << ToUtf8(onRequest);
    }
    EXPECT_EQ(FindTopLevel(app_.ProcessId(), L"VitroluxChart"), nullptr);
    EXPECT_EQ(FindTopLevel(app_.ProcessId(), L"TApplication"), nullptr);
}

TEST(HintWindow, IsMadeWhenTheMouseFirstMovesOverTheMainWindow) {
    // Away from the window, which opens in the middle of the screen: a window that opens under the pointer gets
    // a mouse move at once.
    SetCursorPos(0, 0);
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntilPainted(window));
    EXPECT_EQ(FindTopLevel(app.ProcessId(), TOOLTIPS_CLASSW), nullptr) << "made before the mouse came";

    HWND informationLink = FindChild(window, L"TsWebLabel", L"Click for more info");
    ASSERT_NE(informationLink, nullptr);
    // Posting the message leaves the real pointer in the corner; the coordinates are relative to
    // the link.
    PostMessageW(informationLink, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    HWND hints = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hints = FindTopLevel(app.ProcessId(), TOOLTIPS_CLASSW)) != nullptr; }));
    EXPECT_EQ(SendAndWait(hints, TTM_GETTOOLCOUNT, 0, 0), 2);
    RequestClose(window, CloseRequest::CloseMessage);
    // A process still running at the deadline gives an empty optional, which fails here just as a
    // nonzero exit code does.
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

struct ShowCommandCase {
    WORD showCommand;
    bool zoomed;
    bool iconic;
};

// gtest finds this by argument type and uses it in failure messages in place of the struct's raw
// bytes.
void PrintTo(const ShowCommandCase& row, std::ostream* out) { *out << "show command " << row.showCommand; }

class ShowCommand : public ::testing::TestWithParam<ShowCommandCase> {};

TEST_P(ShowCommand, DecidesHowTheMainWindowOpens) {
    const auto& row = GetParam();
    App app({.arguments = {}, .showCommand = row.showCommand});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The call returns a BOOL, where any nonzero value means true, so it is converted before
    // comparing.
    EXPECT_EQ(static_cast<bool>(IsZoomed(window)), row.zoomed);
    EXPECT_EQ(static_cast<bool>(IsIconic(window)), row.iconic);
}

// The last argument names the cases by number, giving Command1, Command3 and Command7; two rows
// with the same show command would clash.
INSTANTIATE_TEST_SUITE_P(Shortcut, ShowCommand,
                         ::testing::Values(ShowCommandCase{SW_SHOWNORMAL, false, false},
                                           ShowCommandCase{SW_SHOWMAXIMIZED, true, false},
                                           ShowCommandCase{SW_SHOWMINNOACTIVE, false, true}),
                         [](const auto& info) { return "Command" + std::to_string(info.param.showCommand); });

}  // namespace
}  // namespace e2e
