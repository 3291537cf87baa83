#pragma once
#include "platform/Error.h"

namespace platform {

// The error of the system call that has just failed: its name, GetLastError() and the system's text for it.
// Called right after the failed call, before anything else can change the thread's last error:
//     if (!RegisterClassExW(&wc)) throw LastError(L"RegisterClassExW");
SystemCallError LastError(const wchar_t* call);

}  // namespace platform
