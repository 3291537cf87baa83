// For test DLLs that change what a program calls: one import of a loaded module pointed elsewhere, through that
// module's import address table. Needs no C run time.
#pragma once
#include <windows.h>

// Points `module`'s import of `functionName` from `dllName` (any letter case) at `replacement`; returns what it
// pointed at before, or nullptr when the module imports no such function by name, which leaves it unchanged.
void* ReplaceImport(HMODULE module, const char* dllName, const char* functionName, void* replacement);
