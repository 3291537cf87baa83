#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "composition/CompositionService.h"
#include "platform/OsVersion.h"
#include "platform/RegionalSettings.h"
#include "platform/UtcTimeSource.h"
#include "timing/AudioProbe.h"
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
    // An audio probe for one series, made when the series starts and gone when it ends, so that the program's
    // start-up and a series without it pay nothing for it.
    std::function<std::unique_ptr<timing::AudioProbe>()> makeAudioProbe;
    std::optional<UnattendedSeries> seriesAtStart;
};
