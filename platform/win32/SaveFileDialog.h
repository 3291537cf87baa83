#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace platform {

struct SaveFileKind {
    const wchar_t* filter;            // pairs of description and pattern, each ending in a nul, as the dialog takes them
    const wchar_t* defaultExtension;  // without the dot
};

// The system's standard Save dialog (comdlg32.dll, loaded from the system directory on first use); it asks
// before a file is overwritten. Nothing when the user cancels.
std::optional<std::wstring> AskSaveFileName(HWND owner, const SaveFileKind& kind, const std::wstring& suggestedName);

}  // namespace platform
