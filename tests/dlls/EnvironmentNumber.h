// For test DLLs whose amounts a run may set: a number from the environment. Needs no C run time.
#pragma once
#include <windows.h>

// The decimal number in the environment variable `name`, or `fallback` when it is unset or not all digits.
DWORD EnvironmentNumber(const wchar_t* name, DWORD fallback);
