#include <windows.h>

#include "app/AcverBox.h"
#include "app/CrashReporter.h"
#include "composition/SystemComposition.h"
#include "platform/RegionalSettings.h"
#include "platform/win32/Application.h"
#include "ui/Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // Active from before the window library comes up until after it has gone.
    CrashReporter crashReporter;
    try {
        // The run time's own start-up: version numbers and regional settings, before any window exists.
        composition::SystemComposition();
        platform::SystemRegionalSettings();

        platform::TApplication application;
        crashReporter.Watch(application);
        application.OnRegionalSettingsChange = [] { platform::SystemRegionalSettings().Reload(); };
        ShowAcverBoxIfAsked(application);

        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.CreateForm(frmMain);
        application.Run(showCommand);
        application.DestroyForms();
        frmMain = nullptr;
        return 0;
    } catch (...) {
        crashReporter.ReportFatal(std::current_exception());
        return 1;
    }
}
