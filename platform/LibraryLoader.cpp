#include "platform/LibraryLoader.h"

#include <string>

#include "platform/Error.h"

namespace platform {

void* RequiredExport(LibraryLoader& loader, void*& module, const wchar_t* libraryName, const char* exportName) {
    const std::wstring exportText(exportName, exportName + std::char_traits<char>::length(exportName));
    if (!module) {
        module = loader.LoadSystemLibrary(libraryName);
        if (!module) throw Error(std::wstring(L"Cannot load ") + libraryName + L" to call " + exportText + L".");
    }
    void* const address = loader.FindExport(module, exportName);
    if (!address) throw Error(std::wstring(libraryName) + L" has no export " + exportText + L".");
    return address;
}

}  // namespace platform
