/*
 * Splits a millisecond count into a day number and a time within that day, turns the day number
 * into a calendar date by integer arithmetic, and writes both as zero-padded fields. Counts before
 * 1970 work too, because both divisions that can meet a negative value are made to round down.
 */
#include "reports/UtcTimestampText.h"

namespace reports {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

struct CivilDate {
    std::int64_t year;
    int month;  // 1..12
    int day;    // 1..31
};

// Days since 1970-01-01 to a proleptic Gregorian date. The year is counted from March, so the leap day is the
// last day of its year and every 400-year era has the same 146097 days.
CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t shifted = days + 719468;  // 0000-03-01 to 1970-01-01
    // Division truncates toward zero, so a negative count is first lowered by an era less one day;
    // day -1 then falls in era -1, not 0.
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year. Day 0 of 1970
    // has dayOfEra 135080, which gives (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each run of five months has 153 days. Day 306 of the year gives month 10,
    // which is January, and day 1.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close a year counted from March but belong to the next calendar year:
    // 369 + 1600 + 1 = 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Digits come out lowest first and are pushed in reverse. The width is a minimum, and the value
// must not be negative.
void AppendDigits(std::string& text, std::int64_t value, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 || count < width);
    while (count > 0) text.push_back(digits[--count]);
}

}  // namespace

std::string UtcTimestampText(std::int64_t millisecondsSince1970) {
    std::int64_t days = millisecondsSince1970 / kMillisecondsPerDay;
    std::int64_t millisecondOfDay = millisecondsSince1970 % kMillisecondsPerDay;
    // -1 ms gives day 0 and -1 at first; borrowing a day makes it day -1 at 86399999, the last
    // millisecond of 1969.
    if (millisecondOfDay < 0) {
        --days;
        millisecondOfDay += kMillisecondsPerDay;
    }
    const CivilDate date = CivilFromDays(days);
    std::string text;
    AppendDigits(text, date.year, 4);
    text += '-';
    AppendDigits(text, date.month, 2);
    text += '-';
    AppendDigits(text, date.day, 2);
    text += 'T';
    AppendDigits(text, millisecondOfDay / 3'600'000, 2);
    text += ':';
    AppendDigits(text, millisecondOfDay / 60'000 % 60, 2);
    text += ':';
    AppendDigits(text, millisecondOfDay / 1000 % 60, 2);
    text += '.';
    AppendDigits(text, millisecondOfDay % 1000, 3);
    text += 'Z';
    return text;
}

}  // namespace reports
