/*
 * Loads libraries from the system directory, takes references to ones already loaded, finds their
 * exports and frees them. A failed load or lookup comes back as null rather than as an exception.
 */
#include <windows.h>

#include <string>

#include "platform/LibraryLoader.h"

namespace platform {
namespace {

std::wstring SystemDirectory() {
    // This size counts the terminator, while the second call's length does not: a 19-character
    // path gives 20, then 19.
    const UINT size = GetSystemDirectoryW(nullptr, 0);
    if (size == 0) return {};
    std::wstring directory(size, L'\0');
    const UINT length = GetSystemDirectoryW(directory.data(), size);
    // A length of 0 or one that does not fit leaves the string empty, which LoadSystemLibrary
    // answers with null.
    directory.resize(length < size ? length : 0);
    return directory;
}

class Win32LibraryLoader final : public LibraryLoader {
public:
    void* LoadSystemLibrary(const wchar_t* fileName) override {
        const std::wstring directory = SystemDirectory();
        if (directory.empty()) return nullptr;
        const std::wstring path = directory + L"\\" + fileName;
        // A full path with LOAD_WITH_ALTERED_SEARCH_PATH makes the library's own dependencies resolve from
        // the system directory too; LOAD_LIBRARY_SEARCH_SYSTEM32 would be tighter but XP lacks it.
        return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    void* ReferenceLoadedLibrary(const wchar_t* fileName) override {
        HMODULE module = nullptr;
        // Flags of 0 add a reference to the module, to be given back through Free.
        return GetModuleHandleExW(0, fileName, &module) ? module : nullptr;
    }

    void* FindExport(void* module, const char* exportName) override {
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), exportName));
    }

    void Free(void* module) override { FreeLibrary(static_cast<HMODULE>(module)); }
};

}  // namespace

LibraryLoader& SystemLibraryLoader() {
    static Win32LibraryLoader loader;
    return loader;
}

}  // namespace platform
