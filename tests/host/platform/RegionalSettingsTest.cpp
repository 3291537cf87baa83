/*
 * Checks how locale items, which arrive as text, become typed format settings, and how
 * RegionalSettings keeps a copy of them until told to reload. FakeLocaleSource holds the items in
 * maps that a test fills or changes. ReadFormatSettings is called directly for the conversion
 * rules, and through RegionalSettings for the caching.
 */
#include <gtest/gtest.h>

#include "doubles/FakeLocaleSource.h"
#include "platform/RegionalSettings.h"

namespace {

using platform::LocaleItem;
using platform::NameForm;

FakeLocaleSource GermanLocale() {
    FakeLocaleSource source;
    source.items = {
        {LocaleItem::SShortDate, L"dd.MM.yyyy"}, {LocaleItem::SDate, L"."},   {LocaleItem::STime, L":"},
        {LocaleItem::ITime, L"1"},               {LocaleItem::ITLZero, L"1"}, {LocaleItem::ITimeMarkPosn, L"0"},
        {LocaleItem::S1159, L""},                {LocaleItem::S2359, L""},    {LocaleItem::SDecimal, L","},
    };
    // Months are keyed from 1 and days from 0 with Sunday first, whereas the settings' arrays both
    // start at 0: month 5 is read back at index 4, day 2 at index 2.
    source.monthNames = {{{5, NameForm::Abbreviated}, L"Mai"}, {{3, NameForm::Full}, L"M\u00e4rz"}};
    source.dayNames = {{{0, NameForm::Full}, L"Sonntag"}, {{2, NameForm::Abbreviated}, L"Di"}};
    return source;
}

TEST(RegionalSettingsTest, ReadsEveryItemThroughTheSeam) {
    auto source = GermanLocale();
    const platform::FormatSettings settings = platform::ReadFormatSettings(source);
    EXPECT_EQ(settings.shortDateFormat, L"dd.MM.yyyy");
    EXPECT_EQ(settings.dateSeparator, L".");
    EXPECT_EQ(settings.timeSeparator, L":");
    EXPECT_TRUE(settings.twentyFourHour);
    EXPECT_TRUE(settings.hourLeadingZero);
    EXPECT_FALSE(settings.designatorBeforeTime);
    EXPECT_EQ(settings.amDesignator, L"");
    EXPECT_EQ(settings.pmDesignator, L"");
    EXPECT_EQ(settings.decimalSymbol, L",");
    EXPECT_EQ(settings.abbreviatedMonthNames[4], L"Mai");
    EXPECT_EQ(settings.fullMonthNames[2], L"M\u00e4rz");
    EXPECT_EQ(settings.fullDayNames[0], L"Sonntag");
    EXPECT_EQ(settings.abbreviatedDayNames[2], L"Di");
}

TEST(RegionalSettingsTest, UnreadableSettingsFallBack) {
    // The source is left empty, so each value checked below is a fallback; a month name has none
    // and stays empty.
    FakeLocaleSource source;
    const platform::FormatSettings settings = platform::ReadFormatSettings(source);
    EXPECT_EQ(settings.decimalSymbol, L".");
    EXPECT_EQ(settings.dateSeparator, L"/");
    EXPECT_EQ(settings.timeSeparator, L":");
    EXPECT_FALSE(settings.twentyFourHour);
    EXPECT_EQ(settings.fullMonthNames[0], L"");
}

// The text is read as a number, not compared with "1": "2" is on, "00" is off, and empty or
// non-numeric text counts as zero.
TEST(RegionalSettingsTest, NumericItemsCountAsOnOnlyWhenNonZero) {
    const struct {
        const wchar_t* text;
        bool on;
    } cases[] = {{L"0", false}, {L"1", true}, {L"2", true}, {L"00", false}, {L"", false}, {L"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ITIME \"" << c.text << '"');
        FakeLocaleSource source;
        source.items[LocaleItem::ITime] = c.text;
        EXPECT_EQ(platform::ReadFormatSettings(source).twentyFourHour, c.on);
    }
}

TEST(RegionalSettingsTest, ReloadReadsTheChangedSettingsIntoTheSameObject) {
    auto source = GermanLocale();
    platform::RegionalSettings regional(source);
    // Held as a reference across the reload, as a long-lived user of the settings would hold it.
    const platform::FormatSettings& current = regional.Current();
    ASSERT_EQ(current.decimalSymbol, L",");

    source.items[LocaleItem::SDecimal] = L".";
    source.items[LocaleItem::ITime] = L"0";
    // A change in the source must not show through before Reload.
    EXPECT_EQ(current.decimalSymbol, L",");
    regional.Reload();

    // The address has to stay the same, or references handed out earlier would miss the new
    // values.
    EXPECT_EQ(&regional.Current(), &current);
    EXPECT_EQ(current.decimalSymbol, L".");
    EXPECT_FALSE(current.twentyFourHour);
}

}  // namespace
