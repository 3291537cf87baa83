#include "platform/win32/Memo.h"

#include <string>

#include "platform/MemoAppend.h"

namespace platform {

TsMemo::TsMemo(TForm& owner, const CreateArgs& args, bool verticalScrollBar,
               const std::optional<BoundLabelArgs>& boundLabel)
    : TControl(owner, args) {
    // Without ES_AUTOHSCROLL the edit control wraps words at its width.
    CreateControl(L"Edit",
                  WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | (verticalScrollBar ? WS_VSCROLL : 0),
                  WS_EX_CLIENTEDGE, args);
    // Zero lifts the edit control's default 32K limit to the largest it has.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    if (!boundLabel) return;

    pendingLabel_.emplace();
    pendingLabel_->name = Name() + "_BoundLabel";
    pendingLabel_->text = boundLabel->caption;
    const int bottom = args.bounds.top - boundLabel->indent;
    pendingLabel_->bounds = {args.bounds.left, bottom, args.bounds.left, bottom};
    pendingLabel_->font = boundLabel->font;
}

void TsMemo::DesignLoaded() {
    if (!pendingLabel_) return;
    boundLabel_ = std::make_unique<TLabel>(Owner(), *pendingLabel_, LabelLayout{.keepsBottomEdge = true});
    pendingLabel_.reset();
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

std::optional<std::wstring> TsMemo::AccessibleName() const {
    if (!boundLabel_) return std::nullopt;
    return boundLabel_->Caption();
}

LRESULT TsMemo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT && AccessibleControl::AsksForClientObject(lParam)) {
        return accessible_.Answer(Handle(), wParam);
    }
    if (message == WM_DESTROY) accessible_.Disconnect();
    LRESULT result = Default(message, wParam, lParam);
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
