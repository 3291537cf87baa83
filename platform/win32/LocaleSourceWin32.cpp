/*
 * Reads the user's regional settings: formats, separators, and month and day names. Each request
 * is first mapped to a Windows LCTYPE, by a switch or by a table, and then goes through
 * ReadLocaleInfo, which yields nullopt when the system gives no answer. Nothing is cached, so each
 * read asks Windows again.
 */
#include <windows.h>

#include "platform/LocaleSource.h"

namespace platform {
namespace {

// Indexed by month minus one, so January is entry 0.
constexpr LCTYPE kFullMonthNames[12] = {
    LOCALE_SMONTHNAME1, LOCALE_SMONTHNAME2, LOCALE_SMONTHNAME3,  LOCALE_SMONTHNAME4,
    LOCALE_SMONTHNAME5, LOCALE_SMONTHNAME6, LOCALE_SMONTHNAME7,  LOCALE_SMONTHNAME8,
    LOCALE_SMONTHNAME9, LOCALE_SMONTHNAME10, LOCALE_SMONTHNAME11, LOCALE_SMONTHNAME12,
};
constexpr LCTYPE kAbbreviatedMonthNames[12] = {
    LOCALE_SABBREVMONTHNAME1, LOCALE_SABBREVMONTHNAME2,  LOCALE_SABBREVMONTHNAME3,
    LOCALE_SABBREVMONTHNAME4, LOCALE_SABBREVMONTHNAME5,  LOCALE_SABBREVMONTHNAME6,
    LOCALE_SABBREVMONTHNAME7, LOCALE_SABBREVMONTHNAME8,  LOCALE_SABBREVMONTHNAME9,
    LOCALE_SABBREVMONTHNAME10, LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12,
};
// Windows counts the week from Monday; the seam counts it from Sunday.
constexpr LCTYPE kFullDayNames[7] = {
    LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2, LOCALE_SDAYNAME3,
    LOCALE_SDAYNAME4, LOCALE_SDAYNAME5, LOCALE_SDAYNAME6,
};
// Starts with Sunday like the full names, because DayName uses the same index for both tables.
constexpr LCTYPE kAbbreviatedDayNames[7] = {
    LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1, LOCALE_SABBREVDAYNAME2, LOCALE_SABBREVDAYNAME3,
    LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5, LOCALE_SABBREVDAYNAME6,
};

// A new LocaleItem needs its own case here, or it ends at the 0 below.
LCTYPE ItemType(LocaleItem item) {
    switch (item) {
        case LocaleItem::SShortDate: return LOCALE_SSHORTDATE;
        case LocaleItem::SDate: return LOCALE_SDATE;
        case LocaleItem::STime: return LOCALE_STIME;
        case LocaleItem::ITime: return LOCALE_ITIME;
        case LocaleItem::ITLZero: return LOCALE_ITLZERO;
        case LocaleItem::ITimeMarkPosn: return LOCALE_ITIMEMARKPOSN;
        case LocaleItem::S1159: return LOCALE_S1159;
        case LocaleItem::S2359: return LOCALE_S2359;
        case LocaleItem::SDecimal: return LOCALE_SDECIMAL;
    }
    return 0;
}

std::optional<std::wstring> ReadLocaleInfo(LCTYPE type) {
    // A null buffer of size 0 only asks for the length needed, in characters with the terminator.
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text.data(), size);
    if (length <= 0) return std::nullopt;
    // Drops the terminator from the count: a decimal separator of "." reports 2 and leaves one
    // character. A setting that is present but empty reports 1 and gives an empty string, not
    // nullopt.
    text.resize(static_cast<std::size_t>(length - 1));
    return text;
}

class Win32LocaleSource final : public LocaleSource {
public:
    std::optional<std::wstring> Read(LocaleItem item) override { return ReadLocaleInfo(ItemType(item)); }

    std::optional<std::wstring> MonthName(int month, NameForm form) override {
        // Checked before the table is indexed; month 12 reads entry 11.
        if (month < 1 || month > 12) return std::nullopt;
        const auto& types = form == NameForm::Full ? kFullMonthNames : kAbbreviatedMonthNames;
        return ReadLocaleInfo(types[month - 1]);
    }

    std::optional<std::wstring> DayName(int dayOfWeek, NameForm form) override {
        // Days run from 0 for Sunday to 6 for Saturday, so unlike months they index the table
        // directly.
        if (dayOfWeek < 0 || dayOfWeek > 6) return std::nullopt;
        const auto& types = form == NameForm::Full ? kFullDayNames : kAbbreviatedDayNames;
        return ReadLocaleInfo(types[dayOfWeek]);
    }
};

}  // namespace

LocaleSource& SystemLocaleSource() {
    static Win32LocaleSource source;
    return source;
}

}  // namespace platform
