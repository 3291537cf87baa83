/*
 * Shows the system's Save dialog and hands back the chosen path, or nothing on cancel. The library
 * and its two exports live in one static object, made on the first call and kept for later ones.
 */
#include "platform/win32/SaveFileDialog.h"

#include <commdlg.h>

#include "platform/DecimalText.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"

namespace platform {
namespace {

struct Comdlg32 {
    // Declared first because the two exports below are initialised with it.
    LateBoundLibrary library{SystemLibraryLoader(), L"comdlg32.dll"};
    LateBoundExport<BOOL(OPENFILENAMEW*)> getSaveFileName{library, "GetSaveFileNameW"};
    LateBoundExport<DWORD()> extendedError{library, "CommDlgExtendedError"};
};

Comdlg32& BoundComdlg32() {
    static Comdlg32 comdlg32;
    return comdlg32;
}

}  // namespace

std::optional<std::wstring> AskSaveFileName(HWND owner, const SaveFileKind& kind, const std::wstring& suggestedName) {
    Comdlg32& comdlg32 = BoundComdlg32();
    std::wstring path = suggestedName;
    // One buffer takes the suggested name in and brings the chosen path out; resizing fills the
    // rest with nuls, which end the suggestion.
    path.resize(32768);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kind.filter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = kind.defaultExtension;
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!comdlg32.getSaveFileName.CallRunningModalLoop(&dialog)) {
        // Zero means the user cancelled; anything else is the dialog failing.
        if (const DWORD error = comdlg32.extendedError()) {
            throw Error(L"The Save dialog could not be shown (error " + DecimalDigits(error) + L").");
        }
        return std::nullopt;
    }
    // Cuts the buffer back to the text before the first nul.
    path.resize(wcslen(path.c_str()));
    return path;
}

}  // namespace platform
