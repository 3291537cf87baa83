/*
 * Turns a Windows error code into readable text, either packed into a SystemCallError or returned
 * alone.
 */
#include "platform/win32/LastError.h"

#include <windows.h>

#include "platform/DecimalText.h"

namespace platform {

namespace {

std::wstring FormattedSystemText(DWORD code) {
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, static_cast<DWORD>(std::size(text)), nullptr);
    // A failed lookup gives length 0, so the result is empty and the unset buffer is not read.
    std::wstring trimmed(text, length);
    while (!trimmed.empty() && (trimmed.back() == L'\n' || trimmed.back() == L'\r' || trimmed.back() == L' ')) {
        trimmed.pop_back();
    }
    return trimmed;
}

}  // namespace

SystemCallError LastError(const wchar_t* call) {
    // Saved first, because FormatMessageW can itself change the thread's last error.
    const DWORD code = GetLastError();
    return SystemCallError(call, code, FormattedSystemText(code));
}

std::wstring SystemErrorText(DWORD code) {
    std::wstring text = FormattedSystemText(code);
    return text.empty() ? L"error " + DecimalDigits(code) : text;
}

}  // namespace platform
