#pragma once
#include <string>
#include <vector>

// The skins pack answers "/acver" on the command line with its version box.
inline constexpr wchar_t kAcverBoxText[] = L"AlphaControls v8.15";

// True when the parameter is "/acver" once its ASCII letters are lower-cased; every other character must match
// exactly.
bool IsAcverSwitch(const std::wstring& parameter);

// True when one of the parameters (the program's own path not among them) is the switch.
bool HasAcverSwitch(const std::vector<std::wstring>& parameters);
