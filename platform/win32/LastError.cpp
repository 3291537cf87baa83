#include "platform/win32/LastError.h"

#include <windows.h>

namespace platform {

SystemCallError LastError(const wchar_t* call) {
    const DWORD code = GetLastError();
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, static_cast<DWORD>(std::size(text)), nullptr);
    return SystemCallError(call, code, std::wstring_view(text, length));
}

}  // namespace platform
