#pragma once
#include <optional>
#include <string>

#include "composition/CompositionService.h"
#include "platform/OsVersion.h"
#include "platform/RegionalSettings.h"
#include "platform/UtcTimeSource.h"
#include "timing/RunTest.h"
#include "ui/UnattendedSeries.h"

// The system as the main window's handlers reach it. The program builds it once at start-up, before any window
// exists, and gives it to the window class before the window is created.
struct MainWindowServices {
    composition::CompositionService& composition;
    timing::RunTestServices runTest;
    // For series: the start of each fade, and the version a CSV row and the chart name.
    platform::UtcTimeSource& utcTime;
    platform::OsVersionSource& versions;
    // Read when a text is written, so a reload of the regional settings shows in the next one.
    const platform::FormatSettings& formatSettings;
    std::wstring programVersion;  // the file version, as "Copy Results" names the program
    std::optional<UnattendedSeries> seriesAtStart;
};
