/*
 * Sends mouse and cursor messages straight to a link label on the real main window and checks what
 * it does in answer. The fixture gives the label a recording shell, so a press that opens the
 * address leaves an entry in a list the tests read. Hovering is judged by the label's own flag and
 * the font its window reports through WM_GETFONT, and the last test measures the captions in that
 * same font.
 */
#include <windows.h>

#include "LayerFixture.h"
#include "doubles/RecordingShell.h"
#include "platform/win32/WebLabel.h"

namespace layer_test {
namespace {

// Stays all zero, and so not underlined, when the window reports no font.
LOGFONTW FontOf(HWND label) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

class WebLabelTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        link_ = ShowMainWindow().Control<platform::TsWebLabel>("sWebLabel2");
        ASSERT_NE(link_, nullptr);
        link_->SetShell(shell_);
    }
    void Send(UINT message, WPARAM wParam = 0) { SendMessageW(link_->Handle(), message, wParam, MAKELPARAM(2, 2)); }

    RecordingShell shell_;
    platform::TsWebLabel* link_ = nullptr;
};

TEST_F(WebLabelTest, OpensItsAddressOnceOnALeftPress) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    ASSERT_EQ(shell_.calls.size(), 1u);
    EXPECT_EQ(shell_.calls[0].owner, application_->Handle());
    EXPECT_EQ(shell_.calls[0].address, L"https://www.example.com/daw_optimization.html");
    EXPECT_EQ(shell_.calls[0].showCommand, SW_SHOWDEFAULT);
}

TEST_F(WebLabelTest, ADoubleClickOpensOnceAndOtherButtonsNever) {
    EXPECT_TRUE(GetClassLongPtrW(link_->Handle(), GCL_STYLE) & CS_DBLCLKS)
        << "without double-click messages the second press would open the address again";
    // The messages Windows sends for a double click: the second press comes as a message of its
    // own.
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    Send(WM_LBUTTONUP);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON);
    Send(WM_LBUTTONUP);
    Send(WM_RBUTTONDOWN, MK_RBUTTON);
    Send(WM_MBUTTONDOWN, MK_MBUTTON);
    EXPECT_EQ(shell_.calls.size(), 1u);
}

TEST_F(WebLabelTest, DrawsNavyUnderlinedAndSwitchesToTheHoverFontWhileThePointerIsOver) {
    const RECT before = link_->BoundsRect();
    EXPECT_TRUE(FontOf(link_->Handle()).lfUnderline);

    Send(WM_MOUSEMOVE);
    EXPECT_TRUE(link_->Hovered());
    EXPECT_FALSE(FontOf(link_->Handle()).lfUnderline);
    const RECT hovered = link_->BoundsRect();
    EXPECT_TRUE(EqualRect(&before, &hovered)) << "face and size stay, so the label keeps its size";

    Send(WM_MOUSELEAVE);
    EXPECT_FALSE(link_->Hovered());
    EXPECT_TRUE(FontOf(link_->Handle()).lfUnderline);
}

TEST_F(WebLabelTest, ShowsTheHandCursor) {
    // The low word says the pointer is over the client area, the high word which mouse message led
    // to this.
    SendMessageW(link_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link_->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(WebLabelTest, IsWideEnoughForItsWholeText) {
    for (const char* name : {"sWebLabel1", "sWebLabel2"}) {
        auto* label = form_->Control<platform::TsWebLabel>(name);
        const std::wstring text = label->Caption();
        HDC dc = GetDC(label->Handle());
        // A fresh device context has the system font selected, so the label's own must go in
        // before measuring.
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label->Handle(), WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ReleaseDC(label->Handle(), dc);
        const RECT bounds = label->BoundsRect();
        EXPECT_GE(bounds.right - bounds.left, extent.cx) << name;
    }
}

}  // namespace
}  // namespace layer_test
