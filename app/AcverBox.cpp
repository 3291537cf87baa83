/*
 * Reads the process's command line and, when HasAcverSwitch finds the switch, shows kAcverBoxText
 * with an OK button.
 */
#include "app/AcverBox.h"

#include <windows.h>

#include "app/AcverSwitch.h"
#include "platform/CommandLineParameters.h"
#include "platform/win32/Application.h"

void ShowAcverBoxIfAsked(platform::TApplication& application) {
    if (HasAcverSwitch(platform::CommandLineParameters(GetCommandLineW()))) {
        application.ShowMessageBox(kAcverBoxText, MB_OK);
    }
}
