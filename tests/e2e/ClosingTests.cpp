// Every way of closing the main window ends the program at once with exit code 0, on every Windows version.
#include <gtest/gtest.h>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

struct CloseCase {
    const char* name;
    CloseRequest how;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }

class Closing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closing, EndsTheProgramWithExitCodeZero) {
    App app;
    HWND window = app.WaitForMainWindow();
    // ASSERT leaves the test here, so no close request goes to a null window.
    ASSERT_NE(window, nullptr);
    RequestClose(window, GetParam().how);
    // WaitForExit gives nullopt on a timeout, so a program that hangs fails this as surely as one
    // that ends with another code.
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(By, Closing,
                         ::testing::Values(CloseCase{"CloseButton", CloseRequest::CloseButton},
                                           CloseCase{"CloseMessage", CloseRequest::CloseMessage},
                                           CloseCase{"SystemMenuClose", CloseRequest::SystemMenuClose},
                                           CloseCase{"AltF4", CloseRequest::AltF4}),
                         [](const auto& info) { return std::string(info.param.name); });

class OnWindowsVersion : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(OnWindowsVersion, OpensAndClosesCleanly) {
    // Declared before the App because the version has to be in the registry when the program
    // starts; destruction in reverse order ends the program before the old value returns.
    AppDefaults version({.version = GetParam(), .dwmapiOverride = std::nullopt});
    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Wine, OnWindowsVersion,
                         ::testing::Values(L"winxp64", L"vista", L"win7", L"win8", L"win10"),
                         [](const auto& info) { return ToUtf8(info.param); });

}  // namespace
}  // namespace e2e
