/*
 * Walks a loaded module's import tables in memory to find one function by name, then overwrites
 * the address its calls go through. Only this module's calls change; other modules keep their own
 * import tables.
 */
#include "ImportPatch.h"

void* ReplaceImport(HMODULE module, const char* dllName, const char* functionName, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without an import directory has nothing to search.
    if (imports.VirtualAddress == 0) return nullptr;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // Moves on to the next descriptor, so a library listed more than once is searched in each
        // entry.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), dllName) != 0) continue;
        // The names stay in the lookup table; the address table beside it is what calls go through.
        const DWORD lookup = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        const auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookup);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        // Both tables run in parallel, so the entry at the name's index is the one to replace.
        for (; name->u1.AddressOfData != 0; ++name, ++address) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), functionName) != 0) continue;
            DWORD protection = 0;
            // The address table may be read-only once loaded. If it cannot be made writable, the
            // import stays as it was.
            if (!VirtualProtect(&address->u1.Function, sizeof address->u1.Function, PAGE_READWRITE, &protection)) {
                return nullptr;
            }
            void* previous = reinterpret_cast<void*>(address->u1.Function);
            address->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            // Puts the page's former protection back; the call needs somewhere to store the old
            // value, so the same variable serves.
            VirtualProtect(&address->u1.Function, sizeof address->u1.Function, protection, &protection);
            return previous;
        }
    }
    return nullptr;
}
