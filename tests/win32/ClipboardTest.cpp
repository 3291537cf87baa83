#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/win32/Clipboard.h"

namespace layer_test {
namespace {

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"<cannot open>";
    std::wstring text = L"<no text>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(Clipboard, HoldsExactlyTheCopiedTextInPlaceOfWhatWasThere) {
    platform::CopyTextToClipboard(nullptr, L"first");
    platform::CopyTextToClipboard(nullptr, L"Vitrolux 1.0.0.0\r\nSeries of 3 fades \u00e4\r\n");
    EXPECT_EQ(ClipboardText(), L"Vitrolux 1.0.0.0\r\nSeries of 3 fades \u00e4\r\n");
}

}  // namespace
}  // namespace layer_test
