// A dwmapi.dll for the tests only: unlike Wine's, whose DwmEnableComposition changes nothing, it really
// switches its composition state, so the program's switch can be seen to follow the system. The state
// lives in this process's copy of the DLL and starts on. It uses no C run time, so it imports nothing.
// Built with FAULT_FROM_QUERY=n, its query raises an access violation from its n-th call on: 1 faults in the
// start-up report, 2 in the composition probe after a fade.
#include <windows.h>

namespace {

constexpr UINT kDisableComposition = 0;
constexpr UINT kEnableComposition = 1;

BOOL compositionOn = TRUE;

#ifdef FAULT_FROM_QUERY
int queries = 0;
// Read through a volatile pointer so that the compiler cannot see the fault coming and drop the store.
int* volatile nowhere = nullptr;
#endif

}  // namespace

extern "C" {

BOOL WINAPI StandInDllEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
#ifdef FAULT_FROM_QUERY
    if (++queries >= FAULT_FROM_QUERY) *nowhere = 1;
#endif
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
