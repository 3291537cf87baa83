// At other than 96 pixels per inch the stored design scales in proportion before the window shows.
#include <gtest/gtest.h>

#include <optional>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// Sets the screen's pixels per inch that Wine reports to programs, and puts the old value back.
class ScreenPixelsPerInch {
public:
    // The old value is read before the new one is written, since the write replaces it. The key
    // stays open for the destructor to use.
    explicit ScreenPixelsPerInch(DWORD pixelsPerInch) {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key_, nullptr);
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS) {
            previous_ = value;
        }
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch), sizeof pixelsPerInch);
    }
    ~ScreenPixelsPerInch() {
        // With no earlier value, the entry is deleted, so the registry again has none instead of a
        // leftover number.
        if (previous_) {
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*previous_), sizeof *previous_);
        } else {
            RegDeleteValueW(key_, L"LogPixels");
        }
        RegCloseKey(key_);
    }
    // A copy would restore the value and close the same key a second time.
    ScreenPixelsPerInch(const ScreenPixelsPerInch&) = delete;
    ScreenPixelsPerInch& operator=(const ScreenPixelsPerInch&) = delete;

private:
    HKEY key_ = nullptr;
    // Empty when LogPixels could not be read, which includes its being absent.
    std::optional<DWORD> previous_;
};

TEST(Scaling, At120PixelsPerInchTheDesignGrowsByAQuarter) {
    // Must come before the App: the value is then set before the App is constructed, and, as
    // locals are destroyed in reverse order, put back after it is gone.
    ScreenPixelsPerInch screen(120);
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);

    const SIZE client = ClientSize(window);
    // MulDiv rounds to the nearest integer: 572 gives exactly 715, while 319 gives 398.75 and so
    // 399.
    EXPECT_EQ(client.cx, MulDiv(572, 120, 96));
    EXPECT_EQ(client.cy, MulDiv(319, 120, 96));

    // Positions and sizes at 96 pixels per inch, with right and bottom written as origin plus
    // size.
    const struct {
        const wchar_t* caption;
        RECT designed;
    } buttons[] = {{L"Run Test", {431, 92, 431 + 123, 92 + 36}},
                   {L"Close", {431, 249, 431 + 123, 249 + 32}},
                   {L"Turn Aero off", {431, 149, 431 + 123, 149 + 35}}};
    for (const auto& button : buttons) {
        HWND control = FindChild(window, L"Button", button.caption);
        ASSERT_NE(control, nullptr) << ToUtf8(button.caption);
        const RECT placed = RectInParent(control);
        // Each edge is scaled and rounded by itself: left 431 becomes 538.75, so 539, and top 249
        // becomes 311.25, so 311.
        EXPECT_EQ(placed.left, MulDiv(button.designed.left, 120, 96)) << ToUtf8(button.caption);
        EXPECT_EQ(placed.top, MulDiv(button.designed.top, 120, 96)) << ToUtf8(button.caption);
        // The width is rounded separately from the left edge: 123 becomes 153.75, so 154.
        EXPECT_EQ(placed.right - placed.left, MulDiv(123, 120, 96)) << ToUtf8(button.caption);
    }
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
