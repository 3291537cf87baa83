// Linked into a variant of the stand-in dwmapi.dll for A/B comparisons whose truth the test sets: while the state
// the stand-in reports is on (built with SLOW_WHILE_OFF: off), each SetLayeredWindowAttributes call of the program that loaded it first busy-waits
// a known time. The wait is VITROLUX_ON_WAIT_US microseconds from the environment, or ON_WAIT_MICROSECONDS.
// The program's own import is replaced, so nothing else in the process is slowed.
#include <windows.h>

#include "ImportPatch.h"
#include "tests/dlls/EnvironmentNumber.h"

extern "C" HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled);

namespace {

#ifdef SLOW_WHILE_OFF
constexpr bool kSlowedWhileOn = false;
#else
constexpr bool kSlowedWhileOn = true;
#endif

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesFunction systemSetLayeredWindowAttributes = nullptr;
LONGLONG waitCounts = 0;

// A busy wait, not Sleep: the thread stays held for the time set, as a slower system call would hold it.
void Wait(LONGLONG counts) {
    LARGE_INTEGER start{};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&start);
    do {
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < counts);
}

BOOL WINAPI SlowerWhileOn(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    BOOL on = FALSE;
    if (DwmIsCompositionEnabled(&on) == S_OK && (on != FALSE) == kSlowedWhileOn) Wait(waitCounts);
    return systemSetLayeredWindowAttributes(window, key, alpha, flags);
}

void* Replace(void* replacement) {
    return ReplaceImport(GetModuleHandleW(nullptr), "user32.dll", "SetLayeredWindowAttributes", replacement);
}

}  // namespace

extern "C" BOOL WINAPI SlowOpacityDllEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        waitCounts = frequency.QuadPart * EnvironmentNumber(L"VITROLUX_ON_WAIT_US", ON_WAIT_MICROSECONDS) / 1'000'000;
        systemSetLayeredWindowAttributes =
            reinterpret_cast<SetLayeredWindowAttributesFunction>(Replace(reinterpret_cast<void*>(&SlowerWhileOn)));
    } else if (reason == DLL_PROCESS_DETACH && systemSetLayeredWindowAttributes) {
        // Freed while the program runs on: its calls must not land in unloaded code.
        Replace(reinterpret_cast<void*>(systemSetLayeredWindowAttributes));
    }
    return TRUE;
}
