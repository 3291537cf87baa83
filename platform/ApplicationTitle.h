#pragma once
#include <string>
#include <string_view>

namespace platform {

// The application's default title: the executable's file name without its folder, cut at its first ".",
// every character after the first in lower case ("C:\Tools\Clock.exe" gives "Clock").
std::wstring ApplicationTitleFromExePath(std::wstring_view exePath);

}  // namespace platform
