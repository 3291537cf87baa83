/*
 * Makes the window of a form's child control and keeps its font, text and place. Creation picks
 * the font, makes the window, then records how far the control's right and bottom edges lie from
 * the form's client edges. ParentResized later works from those gaps and the current rectangle,
 * and SetBounds moves the window only if the result differs.
 */
#include "platform/win32/Control.h"

#include "platform/win32/Form.h"

namespace platform {

TControl::TControl(TForm& owner, const CreateArgs& args) : owner_(owner), name_(args.name), anchors_(args.anchors) {}

// Destroyed here, while the font it uses is still there.
TControl::~TControl() { DestroyHandle(); }

void TControl::CreateControl(const wchar_t* windowClass, DWORD style, DWORD exStyle, const CreateArgs& args) {
    ChooseFont(args);
    CreateControlWindow(windowClass, style, exStyle, args, args.bounds);
}

void TControl::ChooseFont(const CreateArgs& args) {
    if (args.font) ownFont_ = Font(*args.font);
    // Must run before CreateControlWindow, which dereferences font_. Without a font of its own the
    // control borrows the form's, so that one has to outlive it.
    font_ = args.font ? &ownFont_ : &owner_.FormFont();
}

void TControl::CreateControlWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, const CreateArgs& args,
                                   const RECT& bounds) {
    CreateHandle(exStyle, windowClass, args.text.c_str(), WS_CHILD | WS_VISIBLE | style, bounds, owner_.Handle());
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
    RECT client{};
    GetClientRect(owner_.Handle(), &client);
    rightGap_ = client.right - args.bounds.right;
    bottomGap_ = client.bottom - args.bounds.bottom;
    if (!args.enabled) EnableWindow(Handle(), FALSE);
    if (!args.hint.empty()) owner_.AddHint(Handle(), args.hint);
}

std::wstring TControl::Caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    // GetWindowTextW needs room for a terminator but returns the count without it, so the resize
    // trims the spare character; an empty caption gives an empty string.
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void TControl::SetCaption(std::wstring_view caption) { SetWindowTextW(Handle(), std::wstring(caption).c_str()); }

void TControl::SetEnabled(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

RECT TControl::BoundsRect() const {
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    // Screen coordinates become the parent's client coordinates, the ones SetWindowPos takes for a
    // child; the RECT is passed as two points.
    MapWindowPoints(HWND_DESKTOP, GetParent(Handle()), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// A move to where the control already is would still cost the system a round of messages, and the first show
// reports the size the window was made with.
void TControl::SetBounds(const RECT& bounds) {
    const RECT current = BoundsRect();
    if (EqualRect(&bounds, &current)) return;
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control 80 wide whose right edge was made at 390 in a client area of 400 has a gap of 10. At
// width 500 its right edge goes to 490; with akRight alone its left edge follows to 410, while
// with akLeft too it stays and the control widens.
void TControl::ParentResized(int clientWidth, int clientHeight) {
    RECT bounds = BoundsRect();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (anchors_ & akRight) {
        bounds.right = clientWidth - rightGap_;
        if (!(anchors_ & akLeft)) bounds.left = bounds.right - width;
    }
    if (anchors_ & akBottom) {
        bounds.bottom = clientHeight - bottomGap_;
        if (!(anchors_ & akTop)) bounds.top = bounds.bottom - height;
    }
    SetBounds(bounds);
}

}  // namespace platform
