#include "app/AcverBox.h"

#include <windows.h>

#include "platform/AcverSwitch.h"
#include "platform/CommandLineParameters.h"
#include "platform/win32/Application.h"

void ShowAcverBoxIfAsked(platform::TApplication& application) {
    if (platform::HasAcverSwitch(platform::CommandLineParameters(GetCommandLineW()))) {
        application.ShowMessageBox(platform::kAcverBoxText, MB_OK);
    }
}
