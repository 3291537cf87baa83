#pragma once
#include <windows.h>

#include <string>

namespace platform {

enum class TModalResult { mrOk, mrCancel };

// A modal information dialog with "OK" (the default) and "Cancel". Where the system has task dialogs (major
// version 6 or later with visual styles on) it is one, centred in the work area of the monitor nearest its
// owner; otherwise a classic message box centred on the screen. A dialog ended because the program is quitting
// may still answer with its default button: the caller knows whether it is quitting.
TModalResult MessageDlgOkCancel(HWND owner, int osMajorVersion, const std::wstring& caption,
                                const std::wstring& message);

}  // namespace platform
