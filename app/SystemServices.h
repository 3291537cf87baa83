#pragma once
#include "composition/CompositionService.h"
#include "platform/DwmApi.h"
#include "platform/RegionalSettings.h"
#include "platform/Stopwatch.h"
#include "ui/MainWindowServices.h"

// The real system, put together once for the whole run. Building it reads the version numbers and the regional
// settings, so the program builds it at start-up, before any window exists.
class SystemServices {
public:
    SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    MainWindowServices& MainWindow() { return mainWindow_; }
    platform::RegionalSettings& RegionalSettings() { return regionalSettings_; }

private:
    platform::DwmApi dwm_;
    composition::CompositionService composition_;
    platform::RegionalSettings regionalSettings_;
    platform::StopwatchTimebase stopwatchTimebase_;
    MainWindowServices mainWindow_;
};
