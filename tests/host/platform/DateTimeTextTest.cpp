/*
 * Checks the text that a date and time gets under given regional settings. Settings turns a short
 * date pattern, two separators and a Clock into full FormatSettings, a Case pairs such settings
 * with a moment and the expected text, and ExpectAll formats and compares every row. The tests go
 * from usual regional styles through midnight and noon to the date pattern's tokens and finally to
 * odd settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTimeText.h"

namespace {

using platform::FormatSettings;
using platform::LocalDateTime;

// The time half of the settings, grouped so that a row names one clock instead of five loose
// values. The designators count only on a 12-hour clock: a 24-hour clock below has AM and PM
// filled in, and its rows expect neither.
struct Clock {
    bool twentyFourHour;
    bool hourLeadingZero;
    bool designatorBeforeTime;
    const wchar_t* am;
    const wchar_t* pm;
};

constexpr Clock kTwelveHourAfter{false, false, false, L"AM", L"PM"};
constexpr Clock kTwentyFourHourPadded{true, true, false, L"", L""};

// Takes only what the rows vary. The decimal symbol and the English names are the same for every
// row, so an expected text can always use them.
FormatSettings Settings(const wchar_t* shortDate, const wchar_t* dateSeparator, const wchar_t* timeSeparator,
                        const Clock& clock) {
    FormatSettings settings;
    settings.shortDateFormat = shortDate;
    settings.dateSeparator = dateSeparator;
    settings.timeSeparator = timeSeparator;
    settings.twentyFourHour = clock.twentyFourHour;
    settings.hourLeadingZero = clock.hourLeadingZero;
    settings.designatorBeforeTime = clock.designatorBeforeTime;
    settings.amDesignator = clock.am;
    settings.pmDesignator = clock.pm;
    settings.decimalSymbol = L".";
    // Starts with January, so month 5 shows as May. Month 13 has no entry, and a row below expects
    // an empty name for it.
    settings.abbreviatedMonthNames = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                      L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    settings.fullMonthNames = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                               L"July",    L"August",   L"September", L"October", L"November", L"December"};
    // Starts with Sunday. The moments give only year to second, so the weekday has to be worked
    // out from the date: 2013-05-14 is expected as Tuesday.
    settings.abbreviatedDayNames = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    settings.fullDayNames = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
    return settings;
}

// Hour 15 tells the clocks apart (3 PM or 15), while minute 7 and second 9 show that both are
// padded to two digits.
constexpr LocalDateTime kAfternoon{2013, 5, 14, 15, 7, 9};
// Day 4, month 5 and hour 9 have one digit each, so d against dd, M against MM and the leading
// zero of the hour become visible.
constexpr LocalDateTime kMorning{2013, 5, 4, 9, 5, 3};

struct Case {
    const char* name;
    FormatSettings settings;
    LocalDateTime moment;
    std::wstring expected;
};

// A mismatch does not end the loop, so one run reports every failing row, each under its name.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::DateTimeText(c.moment, c.settings), c.expected);
    }
}

// A slash in the pattern stands for the date separator, so yyyy/MM/dd with "-" gives 2013-05-04.
// Dots in the pattern are plain text and stay.
TEST(DateTimeTextTest, FollowsTheRegionalSettings) {
    const Clock twelveHourBefore{false, false, true, L"\uc624\uc804", L"\uc624\ud6c4"};
    const Clock twentyFourHourUnpadded{true, false, false, L"AM", L"PM"};
    ExpectAll({
        {"United States", Settings(L"M/d/yyyy", L"/", L":", kTwelveHourAfter), kAfternoon, L"5/14/2013 3:07:09 PM"},
        {"morning designator", Settings(L"M/d/yyyy", L"/", L":", kTwelveHourAfter), kMorning, L"5/4/2013 9:05:03 AM"},
        {"designator before the time", Settings(L"yyyy. M. d.", L". ", L":", twelveHourBefore), kAfternoon,
         L"2013. 5. 14. \uc624\ud6c4 3:07:09"},
        {"24-hour with leading zero", Settings(L"dd/MM/yyyy", L"/", L":", kTwentyFourHourPadded), kMorning,
         L"04/05/2013 09:05:03"},
        {"24-hour without leading zero", Settings(L"d.M.yyyy", L".", L":", twentyFourHourUnpadded), kMorning,
         L"4.5.2013 9:05:03"},
        {"afternoon on a 24-hour clock", Settings(L"d.M.yyyy", L".", L":", twentyFourHourUnpadded), kAfternoon,
         L"14.5.2013 15:07:09"},
        {"other separators", Settings(L"yyyy/MM/dd", L"-", L".", kTwentyFourHourPadded), kMorning,
         L"2013-05-04 09.05.03"},
        {"12-hour with leading zero", Settings(L"M/d/yyyy", L"/", L":", {false, true, false, L"AM", L"PM"}),
         kMorning, L"5/4/2013 09:05:03 AM"},
    });
}

// The time is left out only at exactly 0:00:00; one second later it is back. On the 12-hour clock
// both hour 0 and hour 12 are written as 12, with AM and PM telling them apart.
TEST(DateTimeTextTest, MidnightAndNoonOnTheTwelveHourClock) {
    const FormatSettings us = Settings(L"M/d/yyyy", L"/", L":", kTwelveHourAfter);
    ExpectAll({
        {"midnight shows the date alone", us, {2013, 5, 14, 0, 0, 0}, L"5/14/2013"},
        {"a second after midnight", us, {2013, 5, 14, 0, 0, 1}, L"5/14/2013 12:00:01 AM"},
        {"a minute after midnight", us, {2013, 5, 14, 0, 1, 0}, L"5/14/2013 12:01:00 AM"},
        {"noon", us, {2013, 5, 14, 12, 0, 0}, L"5/14/2013 12:00:00 PM"},
        {"last second of the day", us, {2013, 5, 14, 23, 59, 59}, L"5/14/2013 11:59:59 PM"},
        {"midnight on a 24-hour clock", Settings(L"dd/MM/yyyy", L"/", L":", kTwentyFourHourPadded),
         {2013, 5, 14, 0, 0, 0}, L"14/05/2013"},
    });
}

TEST(DateTimeTextTest, ShortDateTokensAndLiterals) {
    // Midnight, so the expected texts hold the date alone.
    const LocalDateTime sunday{2005, 1, 2, 0, 0, 0};
    // The separator differs from the slash on purpose: a replaced slash shows as "-", while one
    // inside quotes stays "/".
    const auto date = [](const wchar_t* format) { return Settings(format, L"-", L":", kTwelveHourAfter); };
    ExpectAll({
        {"numbers", date(L"d dd M MM"), sunday, L"2 02 1 01"},
        {"years", date(L"y yy yyyy"), sunday, L"05 05 2005"},
        {"names", date(L"ddd dddd MMM MMMM"), sunday, L"Sun Sunday Jan January"},
        {"weekday of the afternoon date", date(L"dddd, MMMM d, yyyy"), kAfternoon,
         L"Tuesday, May 14, 2013 3:07:09 PM"},
        {"every slash is the date separator", date(L"d//M"), sunday, L"2--1"},
        {"quoted text is literal", date(L"'d/M' d/M"), sunday, L"d/M 2-1"},
        {"doubled quotes stand for one", date(L"d 'o''clock' ''"), sunday, L"2 o'clock '"},
        {"other letters are literal", date(L"Y.D.m g d"), sunday, L"Y.D.m g 2"},
    });
}

// Unusual settings must still give a predictable text. An empty date pattern keeps the blank
// before the time, an unclosed quote makes the rest of the pattern literal, and names that cannot
// be found become empty, so "MMM MMMM ddd d" leaves three blanks and the 4.
TEST(DateTimeTextTest, OddSettingsKeepTheRules) {
    const Clock multiWord{false, false, true, L"in the morning", L"in the afternoon"};
    // An invisible mark that can sit in the pattern and in the separator. Both must survive, so
    // the expected text has one mark before the slash and one after it.
    const wchar_t* const kRlm = L"\u200f";
    const std::wstring rtlFormat = std::wstring(kRlm) + L"d/" + kRlm + L"M/yyyy";
    const std::wstring rtlSeparator = std::wstring(kRlm) + L"/";
    ExpectAll({
        {"empty short date format", Settings(L"", L"/", L":", kTwelveHourAfter), kAfternoon, L" 3:07:09 PM"},
        {"empty short date format at midnight", Settings(L"", L"/", L":", kTwelveHourAfter), {2013, 5, 14, 0, 0, 0},
         L""},
        {"multi-character separators", Settings(L"d/M/yyyy", L" / ", L"::", kTwentyFourHourPadded), kMorning,
         L"4 / 5 / 2013 09::05::03"},
        {"multi-word designator", Settings(L"d/M/yyyy", L"/", L":", multiWord), kAfternoon,
         L"14/5/2013 in the afternoon 3:07:09"},
        {"right-to-left marks", Settings(rtlFormat.c_str(), rtlSeparator.c_str(), L":", kTwelveHourAfter),
         kAfternoon, std::wstring(kRlm) + L"14" + rtlSeparator + kRlm + L"5" + rtlSeparator + L"2013 3:07:09 PM"},
        {"empty separators", Settings(L"d/M/yyyy", L"", L"", kTwentyFourHourPadded), kMorning, L"452013 090503"},
        {"unterminated quote", Settings(L"d/M 'yyyy", L"/", L":", kTwentyFourHourPadded), kMorning,
         L"4/5 yyyy 09:05:03"},
        {"month out of range has no name", Settings(L"MMM MMMM ddd d", L"/", L":", kTwentyFourHourPadded),
         {2013, 13, 4, 0, 0, 0}, L"   4"},
    });
}

}  // namespace
