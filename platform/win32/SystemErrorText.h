#pragma once
#include <windows.h>

#include <string>

namespace platform {

// The system's own words for an error code, without the line break it ends them with; the code in hex when the
// system has none.
std::wstring SystemErrorText(DWORD error);

}  // namespace platform
