#pragma once
#include <windows.h>

#include <oleacc.h>

#include "platform/LibraryLoader.h"

namespace platform {

// oleacc and oleaut32 are loaded from the system directory when the first client asks, never at start-up: the
// program imports neither. They stay loaded.
struct AccessibilityLibrary {
    LateBoundLibrary oleacc{SystemLibraryLoader(), L"oleacc.dll"};
    LateBoundLibrary oleaut{SystemLibraryLoader(), L"oleaut32.dll"};
    LateBoundExport<HRESULT(HWND, LONG, REFIID, void**)> createStandardObject{oleacc, "CreateStdAccessibleObject"};
    LateBoundExport<LRESULT(REFIID, WPARAM, LPUNKNOWN)> lresultFromObject{oleacc, "LresultFromObject"};
    LateBoundExport<BSTR(const OLECHAR*, UINT)> allocString{oleaut, "SysAllocStringLen"};
};

// Loads both on first use.
AccessibilityLibrary& TheAccessibilityLibrary();

}  // namespace platform
