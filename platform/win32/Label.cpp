/*
 * Draws a text label in a window of its own and fits that window to the text. The constructor and
 * a later WM_SETTEXT both size it through SizedToText, which measures with the DrawFlags() that
 * Paint draws with, so wrapping and alignment agree between the two. The same window answers
 * accessibility clients through accessible_.
 */
#include "platform/win32/Label.h"

#include <oleacc.h>

#include "platform/win32/Form.h"
#include "platform/win32/GdiSelection.h"
#include "platform/win32/PaintScope.h"
#include "platform/win32/ScreenCompatibleDc.h"

namespace platform {

TLabel::TLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout)
    : TLabel(owner, args, layout, L"TLabel") {}

TLabel::TLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout, const wchar_t* windowClass)
    : TControl(owner, args), layout_(layout) {
    RegisterWindowClass(windowClass, nullptr);
    // Made at the size of its text: moving a window costs the system a round of messages even when nothing moves.
    ChooseFont(args);
    // The font has to be chosen by now, since SizedToText measures with it. During this
    // constructor ActiveFont() is TLabel's own, even when a derived class overrides it.
    CreateControlWindow(windowClass, 0, 0, args, SizedToText(args.bounds, args.text));
}

UINT TLabel::DrawFlags() const {
    // Indexed by TAlignment, so the order must follow the enumerators: left, right, centre.
    static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return kAlignments[static_cast<int>(layout_.alignment)] | (layout_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
}

void TLabel::AdjustSize() {
    if (!layout_.autoSize) return;
    SetBounds(SizedToText(BoundsRect(), Caption()));
}

RECT TLabel::SizedToText(RECT bounds, const std::wstring& text) const {
    if (!layout_.autoSize) return bounds;
    // With word wrap the width given here is where DrawTextW breaks lines; on a single line it
    // works out the width itself.
    RECT measured{0, 0, layout_.wordWrap ? bounds.right - bounds.left : 0, 0};
    // Measures as the window's own device context would, which need not exist yet: both map one unit to one pixel.
    const ScreenCompatibleDc dc;
    {
        const GdiSelection font(dc.Dc(), ActiveFont().Handle());
        // An empty text still takes one line's height.
        DrawTextW(dc.Dc(), text.empty() ? L" " : text.c_str(), -1, &measured, DrawFlags() | DT_CALCRECT);
    }
    if (text.empty()) measured.right = 0;
    // A label anchored only to the right or bottom grows away from that edge.
    if (!layout_.wordWrap) {
        // With bounds from 100 to 200 and a text 60 wide, a label anchored right but not left
        // becomes 140 to 200, any other 100 to 160.
        if ((Anchors() & akRight) && !(Anchors() & akLeft)) {
            bounds.left = bounds.right - measured.right;
        } else {
            bounds.right = bounds.left + measured.right;
        }
    }
    if (layout_.keepsBottomEdge || ((Anchors() & akBottom) && !(Anchors() & akTop))) {
        bounds.top = bounds.bottom - measured.bottom;
    } else {
        bounds.bottom = bounds.top + measured.bottom;
    }
    return bounds;
}

void TLabel::Repaint() {
    // UpdateWindow paints at once instead of waiting for the message queue, so a new text shows
    // before WM_SETTEXT returns.
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}

void TLabel::Paint() {
    const PaintScope paint(Handle());
    HDC dc = paint.Dc();
    Owner().FillBackground(Handle(), dc);
    RECT client{};
    GetClientRect(Handle(), &client);
    const std::wstring text = Caption();
    const GdiSelection font(dc, ActiveFont().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(Handle()) ? ActiveFont().Color() : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &client, DrawFlags());
}

std::optional<long> TLabel::AccessibleRole() const { return ROLE_SYSTEM_STATICTEXT; }

long TLabel::AccessibleStateAdded() const { return STATE_SYSTEM_READONLY; }

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the erasing as done: Paint fills the background itself, and a separate erase
            // would flicker.
            return 1;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ActiveFont().Handle());
        case WM_SETTEXT: {
            // The new text must be stored first, because AdjustSize and Paint both read it back
            // through Caption().
            const LRESULT result = Default(message, wParam, lParam);
            AdjustSize();
            Repaint();
            return result;
        }
        case WM_GETOBJECT:
            if (AccessibleControl::AsksForClientObject(lParam)) return accessible_.Answer(Handle(), wParam);
            return Default(message, wParam, lParam);
        case WM_DESTROY:
            accessible_.Disconnect();
            return Default(message, wParam, lParam);
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace platform
