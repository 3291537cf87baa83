#pragma once
#include <string>
#include <vector>

// The skins pack answers "/acver" on the command line with its version box.
inline constexpr wchar_t kAcverBoxText[] = L"AlphaControls v8.15";

// True when one of the parameters (the program's own path not among them) is "/acver" once its ASCII letters
// are lower-cased; every other character must match exactly.
bool HasAcverSwitch(const std::vector<std::wstring>& parameters);
