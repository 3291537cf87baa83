#pragma once
#include <array>
#include <string>

#include "platform/LocaleSource.h"

namespace platform {

// The regional settings as the run time keeps them for its date, time and number texts.
struct FormatSettings {
    std::wstring shortDateFormat;
    std::wstring dateSeparator;
    std::wstring timeSeparator;
    // The long time format is built from these, not taken from the user's own time format.
    bool hourLeadingZero = false;
    bool twentyFourHour = false;
    bool designatorBeforeTime = false;
    std::wstring amDesignator;
    std::wstring pmDesignator;
    std::wstring decimalSymbol;
    std::array<std::wstring, 12> abbreviatedMonthNames;  // [0] is January
    std::array<std::wstring, 12> fullMonthNames;
    std::array<std::wstring, 7> abbreviatedDayNames;  // [0] is Sunday
    std::array<std::wstring, 7> fullDayNames;
};

FormatSettings ReadFormatSettings(LocaleSource& source);

// Holds the settings read at start-up; Reload is for when the system announces that its regional
// settings changed. Current() refers to the same object across reloads.
class RegionalSettings {
public:
    explicit RegionalSettings(LocaleSource& source);

    const FormatSettings& Current() const { return current_; }
    void Reload();

private:
    LocaleSource& source_;
    FormatSettings current_;
};

}  // namespace platform
