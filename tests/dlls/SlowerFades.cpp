// Linked into variants of the slow-switching stand-in dwmapi.dll, for comparisons on something like a real desktop
// whose truth the test sets. Each of the program's SetLayeredWindowAttributes calls is followed by a busy wait of a
// share of that step's own time, from the previous assignment's return to this one's, so a fade slowed by p % takes
// p % longer on any machine, however fast its assignments are. A fade's first assignment, one below opaque (the
// program leaves out an opacity the window has already), follows the window's restoring, its maximising and perhaps
// a switch: for it, and for any that is not one below the previous, the call alone counts.
// - DISTURB_PERCENT=p: the fade after a switch, from the first assignment that finds the state changed to the one
//   of opacity 0, as a desktop still redrawing after a switch slows it. With DISTURB_ONLY_AFTER_SWITCH_TO=1 (or 0)
//   only after a switch into on (off).
// - ON_SLOWER_PERCENT=p: every fade while the state is on, a known effect of the state.
// VITROLUX_DISTURB_PERCENT and VITROLUX_ON_SLOWER_PERCENT from the environment, when set, replace them. The
// program's own import is replaced, so nothing else in the process is slowed.
#include <windows.h>

#include "tests/dlls/EnvironmentNumber.h"
#include "tests/dlls/ImportPatch.h"

extern "C" HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled);
extern "C" BOOL WINAPI StandInDllEntry(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

#ifndef DISTURB_PERCENT
#define DISTURB_PERCENT 0
#endif
#ifndef ON_SLOWER_PERCENT
#define ON_SLOWER_PERCENT 0
#endif

constexpr BYTE kOpaqueAlpha = 255;
constexpr BYTE kFadeEndAlpha = 0;

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesFunction systemSetLayeredWindowAttributes = nullptr;
DWORD disturbPercent = 0;
DWORD onSlowerPercent = 0;
BOOL stateAtLastAssignment = TRUE;
bool disturbing = false;
LONGLONG lastReturn = 0;
int lastAlpha = -1;

LONGLONG Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// A busy wait, not Sleep: the thread stays held, as a slower system would hold it.
void WaitUntil(LONGLONG end) {
    while (Now() < end) {
    }
}

bool DisturbsAfterSwitchTo(BOOL on) {
#ifdef DISTURB_ONLY_AFTER_SWITCH_TO
    return (on != FALSE) == (DISTURB_ONLY_AFTER_SWITCH_TO != 0);
#else
    (void)on;
    return true;
#endif
}

BOOL WINAPI SlowerAssignment(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    BOOL on = stateAtLastAssignment;
    DwmIsCompositionEnabled(&on);
    if (on != stateAtLastAssignment) disturbing = DisturbsAfterSwitchTo(on);
    stateAtLastAssignment = on;
    const LONGLONG callStart = Now();
    const BOOL result = systemSetLayeredWindowAttributes(window, key, alpha, flags);
    const LONGLONG callEnd = Now();
    const bool nextStep = alpha + 1 == lastAlpha && lastAlpha != kOpaqueAlpha;
    const LONGLONG ownTime = callEnd - (nextStep ? lastReturn : callStart);
    lastAlpha = alpha;
    const DWORD percent = (disturbing ? disturbPercent : 0) + (on ? onSlowerPercent : 0);
    WaitUntil(callEnd + ownTime * percent / 100);
    if (alpha == kFadeEndAlpha) disturbing = false;
    lastReturn = Now();
    return result;
}

void* Replace(void* replacement) {
    return ReplaceImport(GetModuleHandleW(nullptr), "user32.dll", "SetLayeredWindowAttributes", replacement);
}

}  // namespace

// In place of the stand-in's own entry point, which it calls first for the switch's time.
extern "C" BOOL WINAPI SlowerFadesDllEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    StandInDllEntry(instance, reason, reserved);
    if (reason == DLL_PROCESS_ATTACH) {
        disturbPercent = EnvironmentNumber(L"VITROLUX_DISTURB_PERCENT", DISTURB_PERCENT);
        onSlowerPercent = EnvironmentNumber(L"VITROLUX_ON_SLOWER_PERCENT", ON_SLOWER_PERCENT);
        DwmIsCompositionEnabled(&stateAtLastAssignment);
        lastReturn = Now();
        systemSetLayeredWindowAttributes =
            reinterpret_cast<SetLayeredWindowAttributesFunction>(Replace(reinterpret_cast<void*>(&SlowerAssignment)));
    } else if (reason == DLL_PROCESS_DETACH && systemSetLayeredWindowAttributes) {
        // Freed while the program runs on: its calls must not land in unloaded code.
        Replace(reinterpret_cast<void*>(systemSetLayeredWindowAttributes));
    }
    return TRUE;
}
