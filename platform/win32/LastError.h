#pragma once
#include <windows.h>

#include <string>

#include "platform/Error.h"

namespace platform {

// The error of the system call that has just failed: its name, GetLastError() and the system's text for it.
// Called right after the failed call, before anything else can change the thread's last error:
//     if (!RegisterClassExW(&wc)) throw LastError(L"RegisterClassExW");
SystemCallError LastError(const wchar_t* call);

// The system's own words for an error code, without the line break it ends them with; the code itself where the
// system has no words for it. For errors that name what failed in the user's terms ("Cannot write <path>: ...").
std::wstring SystemErrorText(DWORD code);

}  // namespace platform
