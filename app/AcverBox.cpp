#include "app/AcverBox.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/AcverSwitch.h"
#include "platform/win32/Application.h"

namespace {

std::vector<std::wstring> CommandLineParameters() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> parameters;
    // The first argument is the program's own path.
    for (int i = 1; arguments && i < count; ++i) parameters.emplace_back(arguments[i]);
    LocalFree(arguments);
    return parameters;
}

}  // namespace

void ShowAcverBoxIfAsked(platform::TApplication& application) {
    if (platform::HasAcverSwitch(CommandLineParameters())) application.ShowMessageBox(platform::kAcverBoxText, MB_OK);
}
