/*
 * Swaps the program's import for a function that refuses one opacity once and passes other calls
 * on. The alpha, the saved pointer and the flag are shared by the whole process.
 */
#include "tests/dlls/FailingLayeredAlpha.h"

#include "tests/dlls/ImportPatch.h"

namespace {

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesFunction systemFunction = nullptr;
BYTE failingAlpha = 0;
bool failed = false;

BOOL WINAPI SetLayeredWindowAttributesFailingOnce(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    // Without LWA_ALPHA the alpha argument has no effect, so such a call does not use up the
    // failure.
    if (!failed && (flags & LWA_ALPHA) && alpha == failingAlpha) {
        failed = true;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return systemFunction(window, key, alpha, flags);
}

}  // namespace

bool MakeLayeredAlphaFailOnce(BYTE alpha) {
    // Set before the import changes, so the first redirected call already compares with the right
    // value.
    failingAlpha = alpha;
    systemFunction = reinterpret_cast<SetLayeredWindowAttributesFunction>(
        ReplaceImport(GetModuleHandleW(nullptr), "user32.dll", "SetLayeredWindowAttributes",
                      reinterpret_cast<void*>(&SetLayeredWindowAttributesFailingOnce)));
    return systemFunction != nullptr;
}
