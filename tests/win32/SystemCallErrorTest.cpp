/*
 * Registers one window class twice to get a real system error, then checks its code and message
 * and that the crash reporter returns the message unchanged.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "app/CrashReporter.h"
#include "platform/win32/LastError.h"

namespace {

// Registers a window class twice; the second registration fails.
platform::SystemCallError FailedRegistration() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VitroluxRegisteredTwice";
    EXPECT_NE(RegisterClassExW(&wc), 0);
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    // Read before the class is unregistered, as that call may replace the thread's last error.
    platform::SystemCallError error = platform::LastError(L"RegisterClassExW");
    // Leaves the name free, so the first registration succeeds again in the next test.
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
    return error;
}

TEST(SystemCallError, AFailedCallIsNamedWithItsCodeAndTheSystemsText) {
    const platform::SystemCallError error = FailedRegistration();
    EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_CLASS_ALREADY_EXISTS));
    const std::wstring prefix = L"RegisterClassExW failed with error 1410: ";
    ASSERT_EQ(error.Message().substr(0, prefix.size()), prefix);
    const std::wstring systemText = error.Message().substr(prefix.size());
    EXPECT_GT(systemText.size(), 3u) << "the system's text for the code is missing";
    // System texts usually end in a line break, which must be gone from the message.
    EXPECT_EQ(systemText.find_first_of(L"\r\n"), std::wstring::npos);
}

TEST(SystemCallError, TheCrashReporterShowsItsWholeMessage) {
    const platform::SystemCallError error = FailedRegistration();
    EXPECT_EQ(CrashReporter::Describe(std::make_exception_ptr(error)), error.Message());
}

}  // namespace
