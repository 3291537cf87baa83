#include "platform/win32/Clipboard.h"

#include <cstring>

#include "platform/Error.h"
#include "platform/win32/SystemErrorText.h"

namespace platform {
namespace {

[[noreturn]] void ThrowClipboardError(DWORD error) {
    throw Error(L"Cannot copy to the clipboard: " + SystemErrorText(error));
}

HGLOBAL GlobalCopy(std::wstring_view text) {
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) ThrowClipboardError(GetLastError());
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    GlobalUnlock(memory);
    return memory;
}

}  // namespace

void CopyTextToClipboard(HWND owner, std::wstring_view text) {
    HGLOBAL memory = GlobalCopy(text);
    if (!OpenClipboard(owner)) {
        const DWORD error = GetLastError();
        GlobalFree(memory);
        ThrowClipboardError(error);
    }
    EmptyClipboard();
    // Once the clipboard has taken the memory, it owns it.
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    const DWORD error = GetLastError();
    CloseClipboard();
    if (!placed) {
        GlobalFree(memory);
        ThrowClipboardError(error);
    }
}

}  // namespace platform
