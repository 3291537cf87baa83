/*
 * Writes a date and time by walking the short date pattern run by run, with separators, names and
 * the twelve-hour choice taken from FormatSettings. ShortDateText hands each run of d, M or y,
 * with its length, to a field function that picks a number or a name; LongTimeText follows a fixed
 * layout instead of a pattern. A month out of range gives an empty name, not a bad array access.
 */
#include "platform/DateTimeText.h"

#include <string_view>

#include "platform/DecimalText.h"

namespace platform {
namespace {

// The sign stays outside the padding: -5 with two digits gives -05.
std::wstring Number(long long value, std::size_t minimumDigits) {
    std::wstring digits = DecimalDigits(static_cast<std::uint64_t>(value < 0 ? -value : value));
    if (digits.size() < minimumDigits) digits.insert(0, minimumDigits - digits.size(), L'0');
    return value < 0 ? L"-" + digits : digits;
}

// 0 is Sunday; proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
    static constexpr int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    if (month < 3) --year;
    const int weekday = (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
    // The remainder takes the sign of the dividend, so a negative year can give a negative one.
    return weekday < 0 ? weekday + 7 : weekday;
}

template <std::size_t N>
const std::wstring& NameAt(const std::array<std::wstring, N>& names, int index) {
    // Static, because a reference to it is returned.
    static const std::wstring kNone;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : kNone;
}

std::size_t RunLength(std::wstring_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return end - at;
}

std::wstring DayField(const LocalDateTime& moment, std::size_t run, const FormatSettings& settings) {
    if (run <= 2) return Number(moment.day, run);
    const bool validMonth = moment.month >= 1 && moment.month <= 12;
    // DayOfWeek indexes its table by month, so a month outside 1 to 12 must not reach it; -1 gives
    // an empty name.
    const int weekday = validMonth ? DayOfWeek(moment.year, moment.month, moment.day) : -1;
    return NameAt(run == 3 ? settings.abbreviatedDayNames : settings.fullDayNames, weekday);
}

std::wstring MonthField(const LocalDateTime& moment, std::size_t run, const FormatSettings& settings) {
    if (run <= 2) return Number(moment.month, run);
    return NameAt(run == 3 ? settings.abbreviatedMonthNames : settings.fullMonthNames, moment.month - 1);
}

// One and two y both give the last two digits; three or more the full year.
std::wstring YearField(const LocalDateTime& moment, std::size_t run) {
    if (run <= 2) return Number(moment.year % 100, 2);
    return Number(moment.year, 4);
}

std::wstring ShortDateText(const LocalDateTime& moment, const FormatSettings& settings) {
    const std::wstring_view format = settings.shortDateFormat;
    std::wstring text;
    bool quoted = false;
    std::size_t at = 0;
    while (at < format.size()) {
        const wchar_t c = format[at];
        if (c == L'\'') {
            // Two quotes in a row stand for one, inside a literal or outside it.
            if (at + 1 < format.size() && format[at + 1] == L'\'') {
                text += L'\'';
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
            continue;
        }
        if (quoted) {
            text += c;
            ++at;
            continue;
        }
        const std::size_t run = RunLength(format, at);
        switch (c) {
            case L'd': text += DayField(moment, run, settings); break;
            case L'M': text += MonthField(moment, run, settings); break;
            case L'y': text += YearField(moment, run); break;
            case L'/': text += settings.dateSeparator; break;
            default: text.append(run, c); break;
        }
        // Each slash is replaced on its own, so // gives two separators; other runs are consumed
        // whole.
        at += c == L'/' ? 1 : run;
    }
    return text;
}

std::wstring LongTimeText(const LocalDateTime& moment, const FormatSettings& settings) {
    int hour = moment.hour;
    if (!settings.twentyFourHour) {
        hour %= 12;
        // Hours 0 and 12 both show as 12; the designator below is chosen from the unreduced hour.
        if (hour == 0) hour = 12;
    }
    std::wstring time = Number(hour, settings.hourLeadingZero ? 2 : 1) + settings.timeSeparator +
                        Number(moment.minute, 2) + settings.timeSeparator + Number(moment.second, 2);
    if (settings.twentyFourHour) return time;
    const std::wstring& designator = moment.hour < 12 ? settings.amDesignator : settings.pmDesignator;
    return settings.designatorBeforeTime ? designator + L" " + time : time + L" " + designator;
}

}  // namespace

std::wstring DateTimeText(const LocalDateTime& moment, const FormatSettings& settings) {
    std::wstring text = ShortDateText(moment, settings);
    if (moment.hour != 0 || moment.minute != 0 || moment.second != 0) text += L" " + LongTimeText(moment, settings);
    return text;
}

}  // namespace platform
