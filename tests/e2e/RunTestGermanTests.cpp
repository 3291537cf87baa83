// "Run Test" with German regional settings. Wine takes them from the Unix environment that starts it
// (LANG=de_DE.UTF-8), so this program runs as a test of its own with that environment.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

TEST(RunTestGerman, WritesTheHeadingIn24HourGermanFormAndTheSecondsWithAComma) {
    wchar_t decimal[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    ASSERT_STREQ(decimal, L",") << "not German regional settings: run with LANG=de_DE.UTF-8";

    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    const ConfirmedRun run = RunTestWithOk(app.ProcessId(), window);
    ASSERT_NE(run.dialog, nullptr);
    ASSERT_TRUE(run.ended);

    const std::wstring memo = WindowText(ResultsMemo(window));
    const auto blocks = FindResultBlocks(memo);
    ASSERT_EQ(blocks.size(), 1u) << ToUtf8(memo);

    // d.M.yyyy, then HH:mm:ss with two hour digits and no designator.
    static const std::wregex kGermanDateTime(
        L"([1-9]\\d?)\\.([1-9]\\d?)\\.(\\d{4}) ([01]\\d|2[0-3]):(\\d\\d):(\\d\\d)");
    std::wsmatch match;
    const std::wstring& dateTime = blocks[0].dateTime;
    ASSERT_TRUE(std::regex_match(dateTime, match, kGermanDateTime)) << ToUtf8(dateTime);
    const ULONGLONG shown =
        LocalSecond(std::stoi(match[3].str()), std::stoi(match[2].str()), std::stoi(match[1].str()),
                    std::stoi(match[4].str()), std::stoi(match[5].str()), std::stoi(match[6].str()));
    EXPECT_GE(shown, LocalSecond(run.confirmed)) << ToUtf8(dateTime);
    EXPECT_LE(shown, LocalSecond(run.finished)) << ToUtf8(dateTime);

    static const std::wregex kGermanSeconds(L"(0|[1-9]\\d*)(,\\d*[1-9])?");
    EXPECT_TRUE(std::regex_match(blocks[0].seconds, kGermanSeconds)) << ToUtf8(blocks[0].seconds);
    EXPECT_GT(SecondsTextToMilliseconds(blocks[0].seconds), 0);
}

}  // namespace
}  // namespace e2e
