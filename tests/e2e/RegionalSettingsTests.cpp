// "Run Test" under regional settings the program has no special case for: right-to-left marks around the date
// separator (ar_SA), a two-character date separator and the designator before the time (ko_KR). Wine takes them
// from the Unix environment, so ctest runs this program once per LANG, and the expected heading is built here from
// the same settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

std::wstring LocaleText(LCTYPE item) {
    wchar_t text[128] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 128);
    return text;
}

bool LocaleFlag(LCTYPE item) { return LocaleText(item) == L"1"; }

std::wstring Number(int value, size_t minimumDigits) {
    std::wstring digits = std::to_wstring(value);
    return std::wstring(minimumDigits > digits.size() ? minimumDigits - digits.size() : 0, L'0') + digits;
}

// The short date for the numeric fields d, dd, M, MM, yy and yyyy, quoted text without its quotes, each "/" as
// the date separator, any other character as it stands. Day and month names are not expected here.
std::wstring ShortDate(const SYSTEMTIME& time) {
    const std::wstring format = LocaleText(LOCALE_SSHORTDATE);
    const std::wstring separator = LocaleText(LOCALE_SDATE);
    std::wstring text;
    bool quoted = false;
    for (size_t at = 0; at < format.size();) {
        const wchar_t c = format[at];
        size_t run = 1;
        while (at + run < format.size() && format[at + run] == c) ++run;
        if (c == L'\'') {
            quoted = !quoted;
            run = 1;
        } else if (quoted) {
            text += c;
            run = 1;
        } else if (c == L'd' && run <= 2) {
            text += Number(time.wDay, run);
        } else if (c == L'M' && run <= 2) {
            text += Number(time.wMonth, run);
        } else if (c == L'y' && (run == 2 || run == 4)) {
            text += Number(run == 2 ? time.wYear % 100 : time.wYear, run);
        } else if (c == L'/') {
            text += separator;
            run = 1;
        } else {
            if (c == L'd' || c == L'M' || c == L'y' || c == L'g') ADD_FAILURE() << "unexpected short date field";
            text.append(run, c);
        }
        at += run;
    }
    return text;
}

// Built from the separate settings, not from the user's own time format.
std::wstring LongTime(const SYSTEMTIME& time) {
    const bool twentyFourHour = LocaleFlag(LOCALE_ITIME);
    const int hour = twentyFourHour ? time.wHour : (time.wHour + 11) % 12 + 1;
    const std::wstring separator = LocaleText(LOCALE_STIME);
    const std::wstring clock = Number(hour, LocaleFlag(LOCALE_ITLZERO) ? 2 : 1) + separator +
                               Number(time.wMinute, 2) + separator + Number(time.wSecond, 2);
    if (twentyFourHour) return clock;
    const std::wstring designator = LocaleText(time.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
    return LocaleFlag(LOCALE_ITIMEMARKPOSN) ? designator + L" " + clock : clock + L" " + designator;
}

std::wstring ExpectedDateTime(const SYSTEMTIME& time) {
    if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0) return ShortDate(time);
    return ShortDate(time) + L" " + LongTime(time);
}

// True when `shown` is the heading's text for one of the seconds from `from` to `to`.
bool ShowsATimeBetween(const std::wstring& shown, const SYSTEMTIME& from, const SYSTEMTIME& to) {
    for (ULONGLONG second = LocalSecond(from); second <= LocalSecond(to); ++second) {
        const ULONGLONG ticks = second * 10000000;
        const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        SYSTEMTIME time{};
        if (FileTimeToSystemTime(&file, &time) && ExpectedDateTime(time) == shown) return true;
    }
    return false;
}

// Wine keeps the user's settings in the registry, and any Wine process whose own regional settings differ
// rewrites them there when it starts (a service that the session started with other settings, for one); the
// program then reads those. The test means something only while the settings in force are the locale's own.
bool SettingsAreTheLocalesOwn() {
    for (LCTYPE item : {LOCALE_SSHORTDATE, LOCALE_SDATE, LOCALE_STIME, LOCALE_ITIME, LOCALE_ITLZERO, LOCALE_S1159,
                        LOCALE_S2359, LOCALE_ITIMEMARKPOSN}) {
        if (LocaleText(item) != LocaleText(item | LOCALE_NOUSEROVERRIDE)) return false;
    }
    return true;
}

// "ar_SA.UTF-8" names the settings "ar-SA".
std::wstring LocaleNameOfLang() {
    wchar_t lang[64] = {};
    GetEnvironmentVariableW(L"LANG", lang, 64);
    std::wstring name(lang, wcscspn(lang, L"."));
    for (wchar_t& c : name) {
        if (c == L'_') c = L'-';
    }
    return name;
}

TEST(RunTestRegional, WritesTheHeadingByTheRulesAndGoesOn) {
    ASSERT_EQ(LocaleText(LOCALE_SNAME), LocaleNameOfLang()) << "the settings do not come from LANG";
    ASSERT_NE(LocaleNameOfLang(), L"en-US") << "run with the regional settings under test in LANG and LC_ALL";
    ASSERT_TRUE(SettingsAreTheLocalesOwn()) << "the registry holds the regional settings of another Wine process";

    App app;
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    const ConfirmedRun run = RunTestWithOk(app.ProcessId(), window);
    ASSERT_NE(run.dialog, nullptr);
    ASSERT_TRUE(run.ended);

    const std::wstring memo = WindowText(ResultsMemo(window));
    const auto blocks = FindResultBlocks(memo);
    ASSERT_EQ(blocks.size(), 1u) << ToUtf8(memo);
    EXPECT_TRUE(ShowsATimeBetween(blocks[0].dateTime, run.confirmed, run.finished))
        << "heading " << ToUtf8(blocks[0].dateTime) << ", expected like " << ToUtf8(ExpectedDateTime(run.finished));
    EXPECT_GT(SecondsTextToMilliseconds(blocks[0].seconds), 0) << ToUtf8(blocks[0].seconds);
    EXPECT_TRUE(SettingsAreTheLocalesOwn()) << "another Wine process rewrote the regional settings during the test";

    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowAlpha(window), 255);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
