/*
 * Turns an error code into text by having FormatMessageW allocate the buffer, which is copied and
 * then freed here.
 */
#include "platform/win32/SystemErrorText.h"

namespace platform {

std::wstring SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // On failure the length is 0 and the buffer stays null, giving an empty string that reaches
    // the fallback below.
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (text.empty()) {
        wchar_t code[16];
        wsprintfW(code, L"error %lu", error);
        text = code;
    }
    return text;
}

}  // namespace platform
