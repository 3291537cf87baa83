// A dwmapi.dll for the tests only: unlike Wine's, whose DwmEnableComposition changes nothing, it really
// switches its composition state, so the program's switch can be seen to follow the system. The state
// lives in this process's copy of the DLL and starts on. It uses no C run time; the variants below import
// kernel32 only.
// Built with FAULT_FROM_QUERY=n, its query raises an access violation from its n-th call on: 1 faults in the
// start-up report, 2 in the composition probe after a fade.
// Built with FAULT_HANDLED_IN_QUERY, every query first reads memory that is not there inside a frame-based
// handler of its own, as system libraries probe memory, and answers only once its handler has taken the fault.
// With UNHANDLED_FAULT_IN_QUERY=n as well, its n-th query then raises an access violation that it does not handle.
// Built with FAULT_UNDER_LOCK_IN_QUERY=n, its n-th query raises an access violation while it holds a lock that only
// the termination handler of the faulting frame gives back, so the lock is free again only if the stack between the
// fault and whoever takes it is unwound. Every query first has another thread take the lock, and fails if that
// thread cannot within a few seconds.
// Built with FAULT_ON_A_THREAD, DwmEnableComposition starts a thread of its own that raises an access violation;
// with FAULT_UNDER_LOADER_LOCK as well, the thread first takes the loader lock, and keeps it; with
// LOADER_LOCK_ON_ANOTHER_THREAD instead, a second thread takes the loader lock and keeps it, and only then does the
// first fault; with FAULT_UNDER_HEAP_LOCK, the thread first locks the process heap, and keeps it; with
// SECOND_FAULT_WHILE_REPORTED, a second thread waits until the first one's report has started a process and then
// raises an exception of a code of its own, 0xE0000002.
// Built with STACK_OVERFLOW_IN_ENABLE, DwmEnableComposition calls itself deeper until the stack runs out.
// Built with FAILING_LAYERED_ALPHA, its first query makes the program's SetLayeredWindowAttributes fail once, at
// the opacity 128 (see FailingLayeredAlpha.cpp).
// Built with SWITCH_MILLISECONDS=n, a switch takes time, as a real desktop's does while it redraws everything: the
// call returns at once and the query goes on reporting the state before it until n ms after the call
// (VITROLUX_SWITCH_MS from the environment, when set, in place of n).
#include <windows.h>

#include <excpt.h>
#ifdef SECOND_FAULT_WHILE_REPORTED
#include <tlhelp32.h>
#endif

#ifdef FAILING_LAYERED_ALPHA
#include "tests/dlls/FailingLayeredAlpha.h"
#endif
#ifdef SWITCH_MILLISECONDS
#include "tests/dlls/EnvironmentNumber.h"
#endif

namespace {

constexpr UINT kDisableComposition = 0;
constexpr UINT kEnableComposition = 1;

BOOL compositionOn = TRUE;

#if defined(FAULT_FROM_QUERY) || defined(FAULT_HANDLED_IN_QUERY) || defined(FAULT_ON_A_THREAD)
// Written through volatile pointers so that the compiler cannot see the fault coming and drop the store.
volatile int* volatile nowhere = nullptr;
#endif

#if defined(FAULT_FROM_QUERY) || defined(UNHANDLED_FAULT_IN_QUERY) || defined(FAULT_UNDER_LOCK_IN_QUERY)
int queries = 0;
#endif

#ifdef FAULT_UNDER_LOCK_IN_QUERY
CRITICAL_SECTION lock;
// Long enough for a thread start under an emulator.
constexpr DWORD kLockWaitMilliseconds = 10000;
#endif

#ifdef FAULT_HANDLED_IN_QUERY
volatile LONG faultsHandled = 0;
#endif

#ifdef FAILING_LAYERED_ALPHA
bool alphaPatched = false;
#endif

#ifdef SWITCH_MILLISECONDS
// The state asked last, and when, in performance counts; compositionOn stays the state reported until it is due.
BOOL askedOn = TRUE;
LONGLONG askedAt = 0;
LONGLONG switchCounts = 0;

LONGLONG Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void TakeTheAskedStateWhenDue() {
    if (askedOn != compositionOn && Now() - askedAt >= switchCounts) compositionOn = askedOn;
}
#endif

}  // namespace

extern "C" {

#ifdef FAULT_HANDLED_IN_QUERY
#if defined(__x86_64__)
LONG TakeProbeFault(EXCEPTION_POINTERS*, void*) {
    InterlockedIncrement(&faultsHandled);
    return EXCEPTION_EXECUTE_HANDLER;
}
#else
// On i686 the handler of a registration record is asked directly: it takes the fault by stepping over the two-byte
// read that raised it.
EXCEPTION_DISPOSITION __cdecl TakeProbeFault(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*) {
    if ((record->ExceptionFlags & EXCEPTION_UNWINDING) != 0) return ExceptionContinueSearch;
    InterlockedIncrement(&faultsHandled);
    context->Eip += 2;
    return ExceptionContinueExecution;
}

void ProbeMemoryThatIsNotThere();
#endif
#endif

#ifdef FAULT_UNDER_LOCK_IN_QUERY
// The termination handler of FaultWhileHoldingTheLock: it runs only when the stack is unwound through that frame.
EXCEPTION_DISPOSITION GiveBackTheLockOnUnwind(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
    if ((record->ExceptionFlags & EXCEPTION_UNWINDING) != 0) LeaveCriticalSection(&lock);
    return ExceptionContinueSearch;
}

DWORD WINAPI TakeAndGiveBackTheLock(void*) {
    EnterCriticalSection(&lock);
    LeaveCriticalSection(&lock);
    return 0;
}

void FaultWhileHoldingTheLock();
#endif

#ifdef STACK_OVERFLOW_IN_ENABLE
// The frames stay small enough to need no stack probe, which comes with the C run time.
volatile bool descend = true;

int Descend(volatile char* above) {
    volatile char frame[256];
    frame[0] = above[0];
    return descend ? Descend(frame) + frame[1] : 0;
}
#endif

#if defined(FAULT_UNDER_LOADER_LOCK) || defined(LOADER_LOCK_ON_ANOTHER_THREAD)
// The loader's own lock, as a DllMain runs under it; the export is the loader's, undocumented but in every ntdll.
void TakeTheLoaderLock() {
    using LockLoaderLock = LONG(WINAPI*)(ULONG, ULONG*, ULONG_PTR*);
    const auto lock = reinterpret_cast<LockLoaderLock>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock")));
    ULONG_PTR cookie = 0;
    if (lock) lock(0, nullptr, &cookie);
}
#endif

#ifdef LOADER_LOCK_ON_ANOTHER_THREAD
HANDLE loaderLockTaken = nullptr;

DWORD WINAPI KeepTheLoaderLock(void*) {
    TakeTheLoaderLock();
    SetEvent(loaderLockTaken);
    Sleep(INFINITE);
    return 0;
}
#endif

#ifdef SECOND_FAULT_WHILE_REPORTED
// Whether this process has started another one, as the crash reporter does for its report.
bool StartedAProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    // Left unset but for its size, which is all the system reads: clearing it would call memset, which comes with the
    // C run time.
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    bool started = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !started; more = Process32NextW(snapshot, &entry)) {
        started = entry.th32ParentProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return started;
}

DWORD WINAPI FaultOnceTheFirstIsReported(void*) {
    for (int tries = 0; tries < 20000 && !StartedAProcess(); ++tries) Sleep(1);
    RaiseException(0xE0000002, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
#endif

#ifdef FAULT_ON_A_THREAD
DWORD WINAPI FaultOnThisThread(void*) {
#ifdef FAULT_UNDER_LOADER_LOCK
    TakeTheLoaderLock();
#endif
#ifdef LOADER_LOCK_ON_ANOTHER_THREAD
    loaderLockTaken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (HANDLE keeper = CreateThread(nullptr, 0, KeepTheLoaderLock, nullptr, 0, nullptr)) {
        WaitForSingleObject(loaderLockTaken, INFINITE);
        CloseHandle(keeper);
    }
#endif
#ifdef FAULT_UNDER_HEAP_LOCK
    HeapLock(GetProcessHeap());
#endif
#ifdef SECOND_FAULT_WHILE_REPORTED
    if (HANDLE second = CreateThread(nullptr, 0, FaultOnceTheFirstIsReported, nullptr, 0, nullptr)) CloseHandle(second);
#endif
    *nowhere = 1;
    return 0;
}
#endif

}  // extern "C"

#ifdef FAULT_UNDER_LOCK_IN_QUERY
// A frame with a termination handler and nothing else, as a compiler makes for __try/__finally; the store faults.
#if defined(__x86_64__)
asm(R"(
    .text
    .globl FaultWhileHoldingTheLock
FaultWhileHoldingTheLock:
    .seh_proc FaultWhileHoldingTheLock
    .seh_handler GiveBackTheLockOnUnwind, @unwind
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    xorl %eax, %eax
    movl $1, (%rax)
    addq $40, %rsp
    retq
    .seh_endproc
)");
#else
asm(R"(
    .text
    .globl _FaultWhileHoldingTheLock
_FaultWhileHoldingTheLock:
    pushl $_GiveBackTheLockOnUnwind
    pushl %fs:0
    movl %esp, %fs:0
    xorl %eax, %eax
    movl $1, (%eax)
    popl %fs:0
    addl $4, %esp
    ret
)");
#endif

namespace {

bool AnotherThreadTakesTheLock() {
    HANDLE thread = CreateThread(nullptr, 0, TakeAndGiveBackTheLock, nullptr, 0, nullptr);
    if (!thread) return false;
    const bool taken = WaitForSingleObject(thread, kLockWaitMilliseconds) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return taken;
}

}  // namespace
#endif

#ifdef FAULT_HANDLED_IN_QUERY
namespace {

#if defined(__x86_64__)
// The handler's scope lies in this function alone, so that after the fault it resumes at its end and returns.
void ProbeMemoryThatIsNotThere() {
    __try1(TakeProbeFault)
    *nowhere = 1;
    __except1
}
#else
asm(R"(
    .text
_ProbeMemoryThatIsNotThere:
    pushl $_TakeProbeFault
    pushl %fs:0
    movl %esp, %fs:0
    xorl %eax, %eax
    movl (%eax), %eax
    popl %fs:0
    addl $4, %esp
    ret
)");
#endif

// Called through a pointer: a caller that knows the callee's few registers keeps its own values in the others across
// the call, and the unwinding to the handler's scope keeps only the callee-saved ones.
void (*volatile probeMemoryThatIsNotThere)() = ProbeMemoryThatIsNotThere;

}  // namespace
#endif

extern "C" {

BOOL WINAPI StandInDllEntry(HINSTANCE, DWORD reason, LPVOID) {
#ifdef FAULT_UNDER_LOCK_IN_QUERY
    if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&lock);
#elif defined(SWITCH_MILLISECONDS)
    if (reason == DLL_PROCESS_ATTACH) {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        switchCounts = frequency.QuadPart * EnvironmentNumber(L"VITROLUX_SWITCH_MS", SWITCH_MILLISECONDS) / 1000;
    }
#else
    (void)reason;
#endif
    return TRUE;
}

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
#ifdef FAULT_FROM_QUERY
    if (++queries >= FAULT_FROM_QUERY) *nowhere = 1;
#endif
#if defined(UNHANDLED_FAULT_IN_QUERY) || defined(FAULT_UNDER_LOCK_IN_QUERY)
    ++queries;
#endif
#ifdef FAULT_UNDER_LOCK_IN_QUERY
    if (!AnotherThreadTakesTheLock()) return E_UNEXPECTED;
    if (queries == FAULT_UNDER_LOCK_IN_QUERY) {
        EnterCriticalSection(&lock);
        FaultWhileHoldingTheLock();
        LeaveCriticalSection(&lock);
    }
#endif
#ifdef FAULT_HANDLED_IN_QUERY
    const LONG handledBefore = faultsHandled;
    probeMemoryThatIsNotThere();
    if (faultsHandled == handledBefore) return E_UNEXPECTED;
#endif
#ifdef UNHANDLED_FAULT_IN_QUERY
    if (queries == UNHANDLED_FAULT_IN_QUERY) *nowhere = 1;
#endif
#ifdef FAILING_LAYERED_ALPHA
    if (!alphaPatched) alphaPatched = MakeLayeredAlphaFailOnce(128);
#endif
    if (!enabled) return E_INVALIDARG;
#ifdef SWITCH_MILLISECONDS
    TakeTheAskedStateWhenDue();
#endif
    *enabled = compositionOn;
    return S_OK;
}

HRESULT WINAPI DwmEnableComposition(UINT action) {
    if (action != kDisableComposition && action != kEnableComposition) return E_INVALIDARG;
#ifdef STACK_OVERFLOW_IN_ENABLE
    volatile char top = 0;
    if (Descend(&top) != 0) return E_UNEXPECTED;
#endif
#ifdef FAULT_ON_A_THREAD
    if (HANDLE thread = CreateThread(nullptr, 0, FaultOnThisThread, nullptr, 0, nullptr)) CloseHandle(thread);
#endif
#ifdef SWITCH_MILLISECONDS
    // A switch asked while another is under way replaces it; one back to the state reported cancels it.
    TakeTheAskedStateWhenDue();
    askedOn = action == kEnableComposition;
    askedAt = Now();
#else
    compositionOn = action == kEnableComposition;
#endif
    return S_OK;
}

}  // extern "C"
