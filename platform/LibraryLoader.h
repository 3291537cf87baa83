#pragma once

namespace platform {

// Seam over LoadLibrary/GetProcAddress/FreeLibrary. System libraries are only ever loaded from the
// system directory, never through the search path, so a DLL planted beside the exe is not picked up.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // nullptr when the library cannot be loaded.
    virtual void* LoadSystemLibrary(const wchar_t* fileName) = 0;
    // nullptr when the export is missing.
    virtual void* FindExport(void* module, const char* exportName) = 0;
    virtual void Free(void* module) = 0;
};

// An export of a system library, loading the library into `module` first unless it is loaded already. A library
// or export that is missing raises Error naming both.
void* RequiredExport(LibraryLoader& loader, void*& module, const wchar_t* libraryName, const char* exportName);

#ifdef _WIN32
LibraryLoader& SystemLibraryLoader();
#endif

}  // namespace platform
