/*
 * Derives the title from the path by cutting text alone, without touching the file system.
 */
#include "platform/ApplicationTitle.h"

#include <cwctype>

namespace platform {

std::wstring ApplicationTitleFromExePath(std::wstring_view exePath) {
    const auto folderEnd = exePath.find_last_of(L"\\/");
    std::wstring_view name = folderEnd == std::wstring_view::npos ? exePath : exePath.substr(folderEnd + 1);
    // Without a dot, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find(L'.'));

    std::wstring title(name);
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = static_cast<wchar_t>(std::towlower(title[i]));
    return title;
}

}  // namespace platform
