#include "app/FatalReportBox.h"

#include <windows.h>

#include <iterator>

#include "app/FatalReportCommand.h"
#include "platform/ApplicationTitle.h"
#include "platform/CommandLineParameters.h"

std::optional<int> ShowFatalReportIfAsked() {
    const std::optional<FatalReportRequest> request =
        ReadFatalReportRequest(platform::CommandLineParameters(GetCommandLineW()));
    if (!request) return std::nullopt;
    // The caption the application object gives the program's other boxes.
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    const std::wstring title = platform::ApplicationTitleFromExePath(std::wstring_view(path, length));
    // The stopped process waits for this before it ends, so that the box comes while the program is still there.
    if (HANDLE stopped = OpenProcess(PROCESS_DUP_HANDLE, FALSE, request->processId)) {
        HANDLE shown = nullptr;
        if (DuplicateHandle(stopped, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(request->shownEvent)),
                            GetCurrentProcess(), &shown, EVENT_MODIFY_STATE, FALSE, 0)) {
            SetEvent(shown);
            CloseHandle(shown);
        }
        CloseHandle(stopped);
    }
    MessageBoxW(nullptr, request->text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    return 0;
}
