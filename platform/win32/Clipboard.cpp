#include "platform/win32/Clipboard.h"

#include <cstring>

#include "platform/Error.h"
#include "platform/win32/LastError.h"

namespace platform {
namespace {

[[noreturn]] void ThrowClipboardError(DWORD error) {
    throw Error(L"Cannot copy to the clipboard: " + SystemErrorText(error));
}

// Movable global memory of `bytes`, filled by `fill` while it is locked.
template <class Fill>
HGLOBAL GlobalMemory(SIZE_T bytes, Fill fill) {
    // The clipboard requires movable memory, which has an address only while it is locked.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) ThrowClipboardError(GetLastError());
    fill(static_cast<BYTE*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return memory;
}

// Clipboard viewers and managers open the clipboard for a moment whenever it changes, so a refusal is
// usually over within milliseconds: try again for about a second before reporting it.
bool OpenClipboardWhenFree(HWND owner) {
    constexpr int kAttempts = 50;
    constexpr DWORD kPauseMilliseconds = 20;
    for (int attempt = 1; attempt < kAttempts; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(kPauseMilliseconds);
    }
    return OpenClipboard(owner) != FALSE;
}

void PlaceOnClipboard(HWND owner, UINT format, HGLOBAL memory) {
    if (!OpenClipboardWhenFree(owner)) {
        const DWORD error = GetLastError();
        GlobalFree(memory);
        ThrowClipboardError(error);
    }
    EmptyClipboard();
    // Once the clipboard has taken the memory, it owns it.
    const bool placed = SetClipboardData(format, memory) != nullptr;
    const DWORD error = GetLastError();
    CloseClipboard();
    if (!placed) {
        GlobalFree(memory);
        ThrowClipboardError(error);
    }
}

}  // namespace

void CopyTextToClipboard(HWND owner, std::wstring_view text) {
    // The extra character is for the terminator, which a string view need not have: "abc" takes 4
    // characters, or 8 bytes.
    PlaceOnClipboard(owner, CF_UNICODETEXT, GlobalMemory((text.size() + 1) * sizeof(wchar_t), [&](BYTE* bytes) {
                         std::memcpy(bytes, text.data(), text.size() * sizeof(wchar_t));
                         reinterpret_cast<wchar_t*>(bytes)[text.size()] = L'\0';
                     }));
}

void CopyPictureToClipboard(HWND owner, SIZE size, const std::uint32_t* pixels) {
    // Four bytes a pixel keep each row a multiple of four bytes, as a DIB requires, without
    // padding.
    const SIZE_T rowBytes = static_cast<SIZE_T>(size.cx) * 4;
    const SIZE_T rows = static_cast<SIZE_T>(size.cy);
    PlaceOnClipboard(owner, CF_DIB, GlobalMemory(sizeof(BITMAPINFOHEADER) + rowBytes * rows, [&](BYTE* bytes) {
                         // Bottom-up, the order every program that pastes a bitmap reads.
                         *reinterpret_cast<BITMAPINFOHEADER*>(bytes) = {
                             sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
                         BYTE* image = bytes + sizeof(BITMAPINFOHEADER);
                         const auto* source = reinterpret_cast<const BYTE*>(pixels);
                         for (SIZE_T row = 0; row < rows; ++row) {
                             // Turns the rows over: of three, source row 0 goes to 2, row 1 stays
                             // and row 2 goes to 0.
                             std::memcpy(image + rowBytes * (rows - 1 - row), source + rowBytes * row, rowBytes);
                         }
                     }));
}

}  // namespace platform
