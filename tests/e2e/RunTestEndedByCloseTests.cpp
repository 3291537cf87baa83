// Only "OK" runs a test. A close that reaches the program while its confirmation is up (a posted WM_CLOSE, or a
// Close click queued before the confirmation opened) ends the confirmation's loop; the program must then close
// without maximising or fading. A Close click queued behind "OK" lets the confirmed test run first.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

// What the main window went through until the program ended, sampled at every poll.
struct Observed {
    std::optional<DWORD> exitCode;
    bool maximised = false;
    int lowestAlpha = 255;
};

Observed WatchUntilExit(const App& app, HWND window) {
    Observed seen;
    WaitUntil([&] {
        if (IsWindow(window)) {
            seen.maximised = seen.maximised || IsZoomed(window);
            if (const int alpha = WindowAlpha(window); alpha >= 0) seen.lowestAlpha = std::min(seen.lowestAlpha, alpha);
        }
        seen.exitCode = app.WaitForExit(std::chrono::milliseconds(0));
        return seen.exitCode.has_value();
    });
    return seen;
}

struct DialogCase {
    const wchar_t* windowsVersion;
    const char* dialogKind;
};

void PrintTo(const DialogCase& row, std::ostream* out) { *out << row.dialogKind; }

class RunTestEndedByClose : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override {
        version_.emplace(AppDefaults::Settings{.version = GetParam().windowsVersion, .dwmapiOverride = std::nullopt});
        app_.emplace();
        window_ = app_->WaitForMainWindow();
        ASSERT_NE(window_, nullptr) << "the main window did not show";
        // Found while the program is idle: looking a button up by its text waits for the program's thread.
        runTest_ = RunTestButton(window_);
        close_ = FindChild(window_, L"Button", L"Close");
        ASSERT_NE(runTest_, nullptr);
        ASSERT_NE(close_, nullptr);
    }

    std::optional<AppDefaults> version_;
    std::optional<App> app_;
    HWND window_ = nullptr;
    HWND runTest_ = nullptr;
    HWND close_ = nullptr;
};

TEST_P(RunTestEndedByClose, CloseMessageWhileTheConfirmationIsUpRunsNothing) {
    HWND dialog = OpenConfirmation(app_->ProcessId(), window_);
    ASSERT_NE(dialog, nullptr) << "no confirmation";
    RequestClose(window_, CloseRequest::CloseMessage);

    const Observed seen = WatchUntilExit(*app_, window_);
    EXPECT_EQ(seen.exitCode, std::optional<DWORD>(0));
    EXPECT_FALSE(seen.maximised) << "a test ran without OK";
    EXPECT_EQ(seen.lowestAlpha, 255) << "a test ran without OK";
}

TEST_P(RunTestEndedByClose, CloseClickQueuedBeforeTheConfirmationRunsNothing) {
    ClickButton(runTest_);
    ClickButton(close_);

    const Observed seen = WatchUntilExit(*app_, window_);
    EXPECT_EQ(seen.exitCode, std::optional<DWORD>(0));
    EXPECT_FALSE(seen.maximised) << "a test ran without OK";
    EXPECT_EQ(seen.lowestAlpha, 255) << "a test ran without OK";
}

TEST_P(RunTestEndedByClose, CloseClickQueuedBehindOkRunsTheConfirmedTestFirst) {
    HWND dialog = OpenConfirmation(app_->ProcessId(), window_);
    ASSERT_NE(dialog, nullptr) << "no confirmation";
    PressDialogButton(dialog, IDOK);
    ClickButton(close_);

    const Observed seen = WatchUntilExit(*app_, window_);
    EXPECT_EQ(seen.exitCode, std::optional<DWORD>(0));
    EXPECT_TRUE(seen.maximised) << "the confirmed test did not run";
    EXPECT_LT(seen.lowestAlpha, 255) << "the confirmed test did not fade";
}

INSTANTIATE_TEST_SUITE_P(Wine, RunTestEndedByClose,
                         ::testing::Values(DialogCase{L"win7", "TaskDialog"}, DialogCase{L"winxp64", "MessageBox"}),
                         [](const auto& info) { return std::string(info.param.dialogKind); });

}  // namespace
}  // namespace e2e
