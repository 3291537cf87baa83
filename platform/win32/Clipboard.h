#pragma once
#include <windows.h>

#include <string_view>

namespace platform {

// Puts `text` on the clipboard as Unicode text, in place of what it held. A clipboard that another program
// keeps open raises Error.
void CopyTextToClipboard(HWND owner, std::wstring_view text);

}  // namespace platform
