/*
 * Puts text and pictures on the system's real clipboard and reads them back with plain Win32
 * calls, as another program would. Each copy has to replace the last one. The clipboard must be
 * closed after reading, because no other window can open it until then.
 */
#include <windows.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/Clipboard.h"

namespace layer_test {
namespace {

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"<cannot open>";
    std::wstring text = L"<no text>";
    // The handle stays the clipboard's property: its text is copied out before closing, and it is
    // never freed here.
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

TEST(Clipboard, HoldsAPictureAsABottomUpBitmapOfItsSize) {
    // Two rows of three: the top row red, the bottom row blue.
    const std::uint32_t pixels[] = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF, 0x000000FF};
    platform::CopyPictureToClipboard(nullptr, {3, 2}, pixels);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_NE(data, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, 2) << "not bottom-up";
    EXPECT_EQ(header->biBitCount, 32);
    // A row of three 32-bit pixels needs no padding, so index 0 starts the bottom row and index 3
    // the top one.
    const auto* image = reinterpret_cast<const std::uint32_t*>(header + 1);
    EXPECT_EQ(image[0], 0x000000FFu) << "the bottom row does not come first";
    EXPECT_EQ(image[3], 0x00FF0000u);
    GlobalUnlock(data);
    CloseClipboard();
}

}  // namespace
}  // namespace layer_test
