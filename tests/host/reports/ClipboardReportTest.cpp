/*
 * Pins the text for the clipboard: four lines of machine facts, a blank line, then the series text
 * as it was given. The second half changes three facts on the same object, so what it doesn't set
 * again still holds from the first.
 */
#include <gtest/gtest.h>

#include "reports/ClipboardReport.h"

namespace {

TEST(ClipboardReportTest, MachineFactsThenTheSeries) {
    reports::ClipboardReportFacts facts;
    facts.programVersion = L"1.0.0.0";
    facts.windowsMajor = 6;
    facts.windowsMinor = 1;
    facts.windowsBuild = 7601;
    facts.screenWidth = 1920;
    facts.screenHeight = 1080;
    facts.refreshRateHertz = 60;
    facts.compositionOn = true;
    facts.seriesText = L"Series of 2 fades, Aero Glass ENABLED:\r\n* fade median 0.183 s\r\n";

    EXPECT_EQ(reports::ClipboardReport(facts),
              L"Vitrolux 1.0.0.0\r\n"
              L"Windows 6.1 build 7601\r\n"
              L"Screen 1920 x 1080, 60 Hz\r\n"
              L"Aero Glass is ENABLED\r\n"
              L"\r\n"
              L"Series of 2 fades, Aero Glass ENABLED:\r\n"
              L"* fade median 0.183 s\r\n");

    // Windows reports 0 or 1 Hz for the display's default rate, so 1 is put into words instead of
    // being printed as a frequency.
    facts.refreshRateHertz = 1;
    facts.compositionOn = false;
    // The blank line after the facts stays even when no series follows it.
    facts.seriesText.clear();
    EXPECT_EQ(reports::ClipboardReport(facts),
              L"Vitrolux 1.0.0.0\r\n"
              L"Windows 6.1 build 7601\r\n"
              L"Screen 1920 x 1080, default refresh rate\r\n"
              L"Aero Glass is NOT enabled\r\n"
              L"\r\n");
}

}  // namespace
