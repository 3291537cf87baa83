// A dwmapi.dll for the tests only: unlike Wine's, whose DwmEnableComposition changes nothing, it really
// switches its composition state, so the program's switch can be seen to follow the system. The state
// lives in this process's copy of the DLL and starts on. It uses no C run time; the variants below import
// kernel32 only.
// Built with FAULT_FROM_QUERY=n, its query raises an access violation from its n-th call on: 1 faults in the
// start-up report, 2 in the composition probe after a fade.
// Built with FAULT_HANDLED_IN_QUERY, every query first reads memory that is not there inside a frame-based
// handler of its own, as system libraries probe memory, and answers only once its handler has taken the fault.
// Built with FAULT_ON_A_THREAD, DwmEnableComposition starts a thread of its own that raises an access violation.
// Built with FAILING_LAYERED_ALPHA, its first query makes the program's SetLayeredWindowAttributes fail once, at
// the opacity 128 (see FailingLayeredAlpha.cpp).
#include <windows.h>

#include <excpt.h>

#ifdef FAILING_LAYERED_ALPHA
#include "tests/dlls/FailingLayeredAlpha.h"
#endif

namespace {

constexpr UINT kDisableComposition = 0;
constexpr UINT kEnableComposition = 1;

BOOL compositionOn = TRUE;

#if defined(FAULT_FROM_QUERY) || defined(FAULT_HANDLED_IN_QUERY) || defined(FAULT_ON_A_THREAD)
// Written through volatile pointers so that the compiler cannot see the fault coming and drop the store.
volatile int* volatile nowhere = nullptr;
#endif

#ifdef FAULT_FROM_QUERY
int queries = 0;
#endif

#ifdef FAULT_HANDLED_IN_QUERY
volatile LONG faultsHandled = 0;
#endif

#ifdef FAILING_LAYERED_ALPHA
bool alphaPatched = false;
#endif

}  // namespace

extern "C" {

#if defined(FAULT_HANDLED_IN_QUERY) && !defined(__i386__)
LONG TakeProbeFault(EXCEPTION_POINTERS*, void*) {
    InterlockedIncrement(&faultsHandled);
    return EXCEPTION_EXECUTE_HANDLER;
}
#endif

#ifdef FAULT_ON_A_THREAD
DWORD WINAPI FaultOnThisThread(void*) {
    *nowhere = 1;
    return 0;
}
#endif

}  // extern "C"

#ifdef FAULT_HANDLED_IN_QUERY
namespace {

#ifdef __i386__
// 32-bit Windows finds handlers in a chain of frames on the stack, and a handler of that chain resumes by itself:
// this one unwinds the frames above its own, as a compiler's __except does, and jumps back into the probe.
struct ProbeFrame {
    EXCEPTION_REGISTRATION_RECORD registration;
    void* resume[5];  // what __builtin_setjmp keeps
};

EXCEPTION_DISPOSITION NTAPI TakeProbeFault(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    InterlockedIncrement(&faultsHandled);
    RtlUnwind(frame, nullptr, record, nullptr);
    __builtin_longjmp(static_cast<ProbeFrame*>(frame)->resume, 1);
}

void ProbeMemoryThatIsNotThere() {
    NT_TIB* thread = nullptr;
    __asm__("movl %%fs:0x18, %0" : "=r"(thread));  // NtCurrentTeb(), which GCC takes for an access at address 0x18
    ProbeFrame frame{};
    frame.registration.Next = thread->ExceptionList;
    frame.registration.Handler = TakeProbeFault;
    thread->ExceptionList = &frame.registration;
    if (__builtin_setjmp(frame.resume) == 0) *nowhere = 1;
    thread->ExceptionList = frame.registration.Next;
}
#else
// The handler's scope lies in this function alone, so that after the fault it resumes at its end and returns.
void ProbeMemoryThatIsNotThere() {
    __try1(TakeProbeFault)
    *nowhere = 1;
    __except1
}
#endif

// Called through a pointer: a caller that knows the callee's few registers keeps its own values in the others across
// the call, and the unwinding to the handler's scope keeps only the callee-saved ones.
void (*volatile probeMemoryThatIsNotThere)() = ProbeMemoryThatIsNotThere;

}  // namespace
#endif

extern "C" {

BOOL WINAPI StandInDllEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
#ifdef FAULT_FROM_QUERY
    if (++queries >= FAULT_FROM_QUERY) *nowhere = 1;
#endif
#ifdef FAULT_HANDLED_IN_QUERY
    const LONG handledBefore = faultsHandled;
    probeMemoryThatIsNotThere();
    if (faultsHandled == handledBefore) return E_UNEXPECTED;
#endif
#ifdef FAILING_LAYERED_ALPHA
    if (!alphaPatched) alphaPatched = MakeLayeredAlphaFailOnce(128);
#endif
    if (!enabled) return E_INVALIDARG;
    *enabled = compositionOn;
    return S_OK;
}

HRESULT WINAPI DwmEnableComposition(UINT action) {
    if (action != kDisableComposition && action != kEnableComposition) return E_INVALIDARG;
#ifdef FAULT_ON_A_THREAD
    if (HANDLE thread = CreateThread(nullptr, 0, FaultOnThisThread, nullptr, 0, nullptr)) CloseHandle(thread);
#endif
    compositionOn = action == kEnableComposition;
    return S_OK;
}

}  // extern "C"
