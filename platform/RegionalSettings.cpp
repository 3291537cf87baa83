/*
 * Takes a snapshot of the user's regional settings in which a setting that cannot be read gets a
 * fixed fallback, or an empty text for a month or day name. ReadFormatSettings builds the whole
 * snapshot; RegionalSettings takes one when constructed and replaces it on Reload.
 */
#include "platform/RegionalSettings.h"

#include <algorithm>

namespace platform {
namespace {

std::wstring ReadText(LocaleSource& source, LocaleItem item, const wchar_t* fallback) {
    // Only nullopt brings in the fallback; a setting that reads as an empty text stays empty.
    return source.Read(item).value_or(fallback);
}

// The numeric items are decimal digit strings; anything unreadable or malformed counts as 0.
bool ReadFlag(LocaleSource& source, LocaleItem item) {
    const std::wstring text = source.Read(item).value_or(L"0");
    const bool numeric = !text.empty() && std::all_of(text.begin(), text.end(),
                                                      [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    // One nonzero digit anywhere sets the flag: 1 and 01 give true, 0 and 00 give false.
    return numeric && text.find_first_not_of(L'0') != std::wstring::npos;
}

}  // namespace

FormatSettings ReadFormatSettings(LocaleSource& source) {
    FormatSettings settings;
    settings.shortDateFormat = ReadText(source, LocaleItem::SShortDate, L"M/d/yyyy");
    settings.dateSeparator = ReadText(source, LocaleItem::SDate, L"/");
    settings.timeSeparator = ReadText(source, LocaleItem::STime, L":");
    settings.hourLeadingZero = ReadFlag(source, LocaleItem::ITLZero);
    settings.twentyFourHour = ReadFlag(source, LocaleItem::ITime);
    settings.designatorBeforeTime = ReadFlag(source, LocaleItem::ITimeMarkPosn);
    settings.amDesignator = ReadText(source, LocaleItem::S1159, L"AM");
    settings.pmDesignator = ReadText(source, LocaleItem::S2359, L"PM");
    settings.decimalSymbol = ReadText(source, LocaleItem::SDecimal, L".");
    for (int month = 1; month <= 12; ++month) {
        // Months count from 1 in the source but from 0 in the arrays, so month 12 lands in [11].
        settings.abbreviatedMonthNames[month - 1] = source.MonthName(month, NameForm::Abbreviated).value_or(L"");
        settings.fullMonthNames[month - 1] = source.MonthName(month, NameForm::Full).value_or(L"");
    }
    for (int day = 0; day < 7; ++day) {
        settings.abbreviatedDayNames[day] = source.DayName(day, NameForm::Abbreviated).value_or(L"");
        settings.fullDayNames[day] = source.DayName(day, NameForm::Full).value_or(L"");
    }
    return settings;
}

RegionalSettings::RegionalSettings(LocaleSource& source) : source_(source), current_(ReadFormatSettings(source)) {}

// The new snapshot is complete before it is assigned, so an exception while reading leaves the old
// settings in place.
void RegionalSettings::Reload() { current_ = ReadFormatSettings(source_); }

}  // namespace platform
