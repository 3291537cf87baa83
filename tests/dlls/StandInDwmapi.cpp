// A dwmapi.dll for the tests only: unlike Wine's, whose DwmEnableComposition changes nothing, it really
// switches its composition state, so the program's switch can be seen to follow the system. The state
// lives in this process's copy of the DLL and starts on. It uses no C run time, so it imports nothing.
#include <windows.h>

namespace {

constexpr UINT kDisableComposition = 0;
constexpr UINT kEnableComposition = 1;

BOOL compositionOn = TRUE;

}  // namespace

extern "C" {

BOOL WINAPI StandInDllEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
    if (!enabled) return E_INVALIDARG;
    *enabled = compositionOn;
    return S_OK;
}

HRESULT WINAPI DwmEnableComposition(UINT action) {
    if (action != kDisableComposition && action != kEnableComposition) return E_INVALIDARG;
    compositionOn = action == kEnableComposition;
    return S_OK;
}

}  // extern "C"
