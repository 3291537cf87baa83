#pragma once
#include <optional>
#include <string>

namespace platform {

// The GetLocaleInfoW items the run time's date, time and number texts follow, named after their
// LOCALE_ constants.
enum class LocaleItem {
    SShortDate,
    SDate,
    STime,
    ITime,
    ITLZero,
    ITimeMarkPosn,
    S1159,
    S2359,
    SDecimal,
};

enum class NameForm { Abbreviated, Full };

// Seam over the user's regional settings; every call answers nullopt when the setting cannot be read.
class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    virtual std::optional<std::wstring> Read(LocaleItem item) = 0;
    // month: 1 (January) to 12.
    virtual std::optional<std::wstring> MonthName(int month, NameForm form) = 0;
    // dayOfWeek: 0 (Sunday) to 6.
    virtual std::optional<std::wstring> DayName(int dayOfWeek, NameForm form) = 0;
};

#ifdef _WIN32
LocaleSource& SystemLocaleSource();
#endif

}  // namespace platform
