#include <windows.h>

#include "app/AcverBox.h"
#include "app/CommandLineSeries.h"
#include "app/CrashReporter.h"
#include "app/FatalReportBox.h"
#include "app/SystemServices.h"
#include "platform/win32/Application.h"
#include "ui/Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // A run that only shows another run's crash report: before anything of the program's own comes up.
    if (const std::optional<int> exitCode = ShowFatalReportIfAsked()) return *exitCode;
    // Active from before the window library comes up until after it has gone.
    CrashReporter crashReporter;
    try {
        // The run time's own start-up: version numbers and regional settings, before any window exists. It
        // outlives the application and its forms.
        SystemServices services;

        platform::TApplication application;
        application.Initialize();
        crashReporter.Watch(application);
        application.OnRegionalSettingsChange = [&services] { services.RegionalSettings().Reload(); };
        ShowAcverBoxIfAsked(application);
        if (const std::optional<int> exitCode = PrepareCommandLineSeries(application, services.MainWindow())) {
            return *exitCode;
        }

        application.MainFormOnTaskBar = true;
        TfrmMain::UseServices(services.MainWindow());
        application.CreateForm(frmMain);
        const int exitCode = application.Run(showCommand);
        application.DestroyForms();
        frmMain = nullptr;
        return exitCode;
    } catch (...) {
        crashReporter.ReportFatal(std::current_exception());
        return 1;
    }
}
