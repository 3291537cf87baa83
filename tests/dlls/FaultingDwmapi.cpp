// A dwmapi.dll for the tests only, for forcing an error in the middle of "Run Test": its query answers "on"
// the first time it is asked (the start-up report) and throws a C++ exception every later time (the probe
// after the fade). It carries its own statically linked C++ run time, so the exception reaches the program
// as the program's own C++ code would raise it.
#include <windows.h>

#include <stdexcept>

namespace {

int queries = 0;

}  // namespace

extern "C" HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
    if (++queries > 1) throw std::runtime_error("forced fault in the stand-in DwmIsCompositionEnabled");
    if (!enabled) return E_INVALIDARG;
    *enabled = TRUE;
    return S_OK;
}
