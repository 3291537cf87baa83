#include "tests/dlls/FailingLayeredAlpha.h"

namespace {

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesFunction systemFunction = nullptr;
BYTE failingAlpha = 0;
bool failed = false;

BOOL WINAPI SetLayeredWindowAttributesFailingOnce(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    if (!failed && (flags & LWA_ALPHA) && alpha == failingAlpha) {
        failed = true;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return systemFunction(window, key, alpha, flags);
}

// The program's import address table entry that holds `function`, in any of its imported libraries.
ULONG_PTR* ImportSlotOf(const void* function) {
    auto* const image = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
         library->Name != 0; ++library) {
        for (auto* slot = reinterpret_cast<ULONG_PTR*>(image + library->FirstThunk); *slot != 0; ++slot) {
            if (*slot == reinterpret_cast<ULONG_PTR>(function)) return slot;
        }
    }
    return nullptr;
}

}  // namespace

bool MakeLayeredAlphaFailOnce(BYTE alpha) {
    systemFunction = reinterpret_cast<SetLayeredWindowAttributesFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetLayeredWindowAttributes")));
    ULONG_PTR* const slot = systemFunction ? ImportSlotOf(reinterpret_cast<const void*>(systemFunction)) : nullptr;
    DWORD protection = 0;
    if (slot == nullptr || !VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
    failingAlpha = alpha;
    *slot = reinterpret_cast<ULONG_PTR>(&SetLayeredWindowAttributesFailingOnce);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}
