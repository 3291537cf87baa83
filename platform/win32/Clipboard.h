#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>

namespace platform {

// Each puts one thing on the clipboard in place of what it held. A clipboard that another program keeps open
// for longer than about a second raises Error.
void CopyTextToClipboard(HWND owner, std::wstring_view text);
// A top-down 32-bit BGR picture, as a device-independent bitmap.
void CopyPictureToClipboard(HWND owner, SIZE size, const std::uint32_t* pixels);

}  // namespace platform
