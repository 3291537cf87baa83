/*
 * Copies text and pictures to the real system clipboard and reads them back through the plain
 * Windows calls. Since only one opener can have the clipboard at a time, a helper thread takes it
 * to show what a copy does when it is busy: it waits out a short hold and reports a long one as an
 * error. The clipboard is shared by the whole desktop session, so each test first places the
 * content it relies on, and reads the result only after any holder has let go.
 */
#include <windows.h>

#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/win32/Clipboard.h"

namespace layer_test {
namespace {

// Gives a marker text when the clipboard cannot be opened or holds no text, so a failed comparison
// shows which of the two happened. The string is copied while the memory is locked; the handle
// stays the clipboard's and is not freed here.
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

// Another program that holds the clipboard open: a thread of this one with a window of its own, which is what
// sets one opener apart from another. It holds it from construction until destruction or for `holdMilliseconds`.
class ClipboardHolder {
public:
    // Returns only after the thread has tried to open the clipboard, so a copy made next cannot
    // get in first. The event is set even if opening failed, which keeps this wait from hanging.
    explicit ClipboardHolder(DWORD holdMilliseconds)
        : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this, holdMilliseconds] {
            HWND window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                          nullptr);
            const bool open = OpenClipboard(window);
            SetEvent(opened_);
            // Ends at the signal from the destructor or at the timeout, whichever comes first.
            // With 100 the clipboard is free again after about 100 ms although the object still
            // lives; with INFINITE only the destructor frees it.
            WaitForSingleObject(release_, holdMilliseconds);
            if (open) CloseClipboard();
            DestroyWindow(window);
        });
        WaitForSingleObject(opened_, INFINITE);
    }
    ~ClipboardHolder() {
        // The thread waits on this event, so it is signalled before the join, and both handles are
        // closed only once the thread has ended.
        SetEvent(release_);
        thread_.join();
        CloseHandle(opened_);
        CloseHandle(release_);
    }

private:
    HANDLE opened_;
    HANDLE release_;
    std::thread thread_;
};

TEST(Clipboard, WaitsForAProgramThatHoldsItOpenForAMoment) {
    platform::CopyTextToClipboard(nullptr, L"before");
    {
        ClipboardHolder holder(100);
        // Starts while the holder has the clipboard, so it can succeed only by trying again until
        // the 100 ms are over.
        platform::CopyTextToClipboard(nullptr, L"copied while another held it");
    }
    EXPECT_EQ(ClipboardText(), L"copied while another held it");
}

TEST(Clipboard, HeldOpenForLongerIsReportedAndLeavesWhatItHeld) {
    platform::CopyTextToClipboard(nullptr, L"before");
    {
        // This hold ends only with the block, so the copy has to give up by itself; one that
        // waited without a limit would never return.
        ClipboardHolder holder(INFINITE);
        try {
            platform::CopyTextToClipboard(nullptr, L"never placed");
            ADD_FAILURE() << "copied to a clipboard that another thread holds open";
        } catch (const platform::Error& error) {
            EXPECT_TRUE(error.Message().starts_with(L"Cannot copy to the clipboard: ")) << error.what();
            EXPECT_GT(error.Message().size(), std::wstring_view(L"Cannot copy to the clipboard: ").size())
                << "the cause is not named";
        }
    }
    // Read after the block, since the holder would keep this thread from opening the clipboard
    // too.
    EXPECT_EQ(ClipboardText(), L"before");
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
    // A positive height in the header means that the rows are stored from the bottom up; a
    // top-down picture would have -2 here.
    EXPECT_EQ(header->biHeight, 2) << "not bottom-up";
    EXPECT_EQ(header->biBitCount, 32);
    // The pixels follow the header directly. A row is 3 pixels of 4 bytes, 12 bytes in all, which
    // needs no padding, so index 0 starts the bottom row and index 3 the top one.
    const auto* image = reinterpret_cast<const std::uint32_t*>(header + 1);
    EXPECT_EQ(image[0], 0x000000FFu) << "the bottom row does not come first";
    EXPECT_EQ(image[3], 0x00FF0000u);
    GlobalUnlock(data);
    CloseClipboard();
}

}  // namespace
}  // namespace layer_test
