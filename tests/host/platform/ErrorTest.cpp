/*
 * Checks the message and code that a failed system call carries, and that such an error can be
 * caught as the general platform error.
 */
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace {

// Blanks and line breaks at the end of the system text are cut. If nothing remains, as with "
// \r\n", the colon goes too and the message ends after the code.
TEST(SystemCallError, NamesTheCallTheCodeAndTheSystemTextWithoutItsLineBreak) {
    const struct {
        const wchar_t* call;
        std::uint32_t code;
        std::wstring_view systemText;
        std::wstring message;
    } cases[] = {
        {L"RegisterClassExW", 1410, L"Class already exists.\r\n", L"RegisterClassExW failed with error 1410: Class already exists."},
        {L"CreateWindowExW", 1407, L"Cannot find window class.", L"CreateWindowExW failed with error 1407: Cannot find window class."},
        {L"CreateFontIndirectW", 0, L"", L"CreateFontIndirectW failed with error 0."},
        {L"SetWindowSubclass", 8, L" \r\n", L"SetWindowSubclass failed with error 8."},
    };
    for (const auto& c : cases) {
        const platform::SystemCallError error(c.call, c.code, c.systemText);
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(error.Code(), c.code);
    }
}

// Catching by reference to the base keeps the whole object, so the full message must be there in
// its wide form and through what().
TEST(SystemCallError, IsAnErrorOfThePlatform) {
    try {
        throw platform::SystemCallError(L"CreateWindowExW", 1407, L"Cannot find window class.");
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Message(), L"CreateWindowExW failed with error 1407: Cannot find window class.");
        EXPECT_STREQ(error.what(), "CreateWindowExW failed with error 1407: Cannot find window class.");
    }
}

}  // namespace
