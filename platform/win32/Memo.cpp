#include "platform/win32/Memo.h"

#include <string>

#include "platform/MemoAppend.h"
#include "platform/win32/Form.h"

namespace platform {

namespace {

std::wstring JoinLines(const DesignItemList* lines) {
    std::wstring text;
    if (lines == nullptr) return text;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += (*lines)[i];
    }
    return text;
}

}  // namespace

TsMemo::TsMemo(TForm& owner, const DesignObject& design, const DesignScale& scale) : TControl(owner, design, scale) {
    const FontSpec parentFont = owner.FontSpecification();
    font_ = Font(design.BoolOr("ParentFont", true) ? parentFont : DesignFont(design, "Font", parentFont, scale));
    const bool vertical = design.IdentifierOr("ScrollBars", "ssNone") == "ssVertical" ||
                          design.IdentifierOr("ScrollBars", "ssNone") == "ssBoth";
    // Without ES_AUTOHSCROLL the edit control wraps words at its width.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                        (vertical ? WS_VSCROLL : 0);
    const std::wstring text = JoinLines(design.Get<DesignItemList>("Lines.Strings"));
    Attach(CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", text.c_str(), style, designBounds_.left, designBounds_.top,
                           designBounds_.right - designBounds_.left, designBounds_.bottom - designBounds_.top,
                           owner.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    // Zero lifts the edit control's default 32K limit to the largest it has.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TsMemo::SubclassProc)));
    FinishCreate(&design);

    if (design.BoolOr("BoundLabel.Active", false)) {
        const FontSpec labelFont = DesignFont(design, "BoundLabel.Font", parentFont, scale);
        const int indent = scale(design.IntOr("BoundLabel.Indent", 0));
        boundLabel_ = std::make_unique<TLabel>(owner, Name() + "_BoundLabel", POINT{designBounds_.left, designBounds_.top},
                                               design.TextOr("BoundLabel.Caption", L""), labelFont);
        // Top-left layout: the label's bottom edge sits `indent` pixels above the memo's top edge.
        RECT bounds = boundLabel_->BoundsRect();
        const int height = bounds.bottom - bounds.top;
        bounds.bottom = designBounds_.top - indent;
        bounds.top = bounds.bottom - height;
        SetWindowPos(boundLabel_->Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool TsMemo::TextIsEmptyOrEndsWithLineBreak() const {
    const int length = GetWindowTextLengthW(Handle());
    if (length == 0) return true;
    if (length < 2) return false;
    // Reads the last two characters in place instead of copying a text that may be megabytes long.
    HLOCAL buffer = reinterpret_cast<HLOCAL>(SendMessageW(Handle(), EM_GETHANDLE, 0, 0));
    const auto* text = static_cast<const wchar_t*>(LocalLock(buffer));
    if (text == nullptr) return IsEmptyOrEndsWithLineBreak(Text());
    const bool endsWithLineBreak = text[length - 2] == L'\r' && text[length - 1] == L'\n';
    LocalUnlock(buffer);
    return endsWithLineBreak;
}

void TsMemo::Add(std::wstring_view item) {
    const std::wstring inserted = TextToAppend(TextIsEmptyOrEndsWithLineBreak(), item);
    const int length = GetWindowTextLengthW(Handle());
    SendMessageW(Handle(), EM_SETSEL, length, length);
    // FALSE: the insertion cannot be undone with the memo's undo.
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

void TsMemo::Clear() { SetWindowTextW(Handle(), L""); }

void TsMemo::SetSelLength(int length) {
    DWORD start = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    SendMessageW(Handle(), EM_SETSEL, start, start + length);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

void TsMemo::Refresh() {
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}

LRESULT CALLBACK TsMemo::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* memo = static_cast<TsMemo*>(TControl::FromHandle(window));
    LRESULT result = CallWindowProcW(memo->editProc_, window, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        // Tab moves on to the next control instead of typing a tab into the memo.
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_TAB) {
            result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
        }
        result &= ~DLGC_WANTTAB;
    }
    return result;
}

}  // namespace platform
