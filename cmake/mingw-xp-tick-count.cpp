// Linked into the MinGW build of the executable only. The static winpthread that libstdc++ brings along
// imports GetTickCount64, which Windows XP's kernel32 lacks, so the executable would not even load there.
// Defining the import slot here keeps the import out of the table; the function is looked up at run time.
#include <windows.h>

namespace {

ULONGLONG WINAPI TickCount64OnAnyWindows() {
    using TickCount64 = ULONGLONG(WINAPI*)();
    const auto systemTickCount64 = reinterpret_cast<TickCount64>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
    return systemTickCount64 ? systemTickCount64() : GetTickCount();
}

}  // namespace

#if defined(_WIN64)
extern "C" ULONGLONG(WINAPI* __imp_GetTickCount64)();
ULONGLONG(WINAPI* __imp_GetTickCount64)() = TickCount64OnAnyWindows;
#else
extern "C" ULONGLONG(WINAPI* vitrolux_imp_GetTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* vitrolux_imp_GetTickCount64)() = TickCount64OnAnyWindows;
#endif
