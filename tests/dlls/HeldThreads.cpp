// Linked into a variant of the stand-in dwmapi.dll for comparisons of the audio thread whose truth the test sets: a
// window system that holds the program's other threads while it works. At every HOLD_EVERY-th opacity assignment
// the program makes in a held state (HOLD_WHILE_ON, HOLD_WHILE_OFF, or both), every other thread of the process is
// suspended for HOLD_MICROSECONDS, busy-waited, and then resumed, before the assignment goes to the system. The
// audio probe's thread is one of them, so its wake comes that much late. The program's own import is replaced, so
// nothing else in the process is held.
#include <windows.h>

#include <tlhelp32.h>

#include "ImportPatch.h"

extern "C" HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled);

namespace {

using SetLayeredWindowAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// More than the program and Wine ever run; threads beyond it go unheld, which only weakens the hold.
constexpr int kMostHeldThreads = 64;

SetLayeredWindowAttributesFunction systemSetLayeredWindowAttributes = nullptr;
LONGLONG holdCounts = 0;
unsigned heldStateAssignments = 0;
HANDLE heldThreads[kMostHeldThreads] = {};

bool HeldState(bool on) {
#ifdef HOLD_WHILE_ON
    if (on) return true;
#endif
#ifdef HOLD_WHILE_OFF
    if (!on) return true;
#endif
    (void)on;
    return false;
}

// The threads as they are now: the probe's thread is started anew for every fade. Opened before any is suspended,
// since a suspended thread may hold the heap's lock that the snapshot takes.
int OpenOtherThreads() {
    const DWORD process = GetCurrentProcessId();
    const DWORD self = GetCurrentThreadId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    int opened = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more && opened < kMostHeldThreads;
         more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process || entry.th32ThreadID == self) continue;
        if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) heldThreads[opened++] = thread;
        entry.dwSize = sizeof entry;
    }
    CloseHandle(snapshot);
    return opened;
}

// Between the suspensions and the resumptions nothing is allocated and no lock is taken: a suspended thread may
// hold it. The wait is busy, as a window system's work holds its caller.
void HoldOtherThreads() {
    const int count = OpenOtherThreads();
    for (int i = 0; i < count; ++i) SuspendThread(heldThreads[i]);
    LARGE_INTEGER start{};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&start);
    do {
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < holdCounts);
    for (int i = 0; i < count; ++i) ResumeThread(heldThreads[i]);
    for (int i = 0; i < count; ++i) CloseHandle(heldThreads[i]);
}

BOOL WINAPI HoldingOthers(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    BOOL on = FALSE;
    if (DwmIsCompositionEnabled(&on) == S_OK && HeldState(on != FALSE) && ++heldStateAssignments % HOLD_EVERY == 0) {
        HoldOtherThreads();
    }
    return systemSetLayeredWindowAttributes(window, key, alpha, flags);
}

void* Replace(void* replacement) {
    return ReplaceImport(GetModuleHandleW(nullptr), "user32.dll", "SetLayeredWindowAttributes", replacement);
}

}  // namespace

extern "C" BOOL WINAPI HeldThreadsDllEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        holdCounts = frequency.QuadPart * HOLD_MICROSECONDS / 1'000'000;
        systemSetLayeredWindowAttributes =
            reinterpret_cast<SetLayeredWindowAttributesFunction>(Replace(reinterpret_cast<void*>(&HoldingOthers)));
    } else if (reason == DLL_PROCESS_DETACH && systemSetLayeredWindowAttributes) {
        // Freed while the program runs on: its calls must not land in unloaded code.
        Replace(reinterpret_cast<void*>(systemSetLayeredWindowAttributes));
    }
    return TRUE;
}
