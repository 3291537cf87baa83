#!/usr/bin/env bash
# Exits 0 when 32-bit Wine in the current Wine session hands a fault to the frame handler of the thread it happened
# on, with its true code, while the program has a second thread; otherwise says why and exits 1. The fault guard's
# tests need exactly that, and QEMU's user-mode emulation of 32-bit code (7.2 in Debian 12) has broken both: its
# signal frames carry no trap number, so Wine takes every fault for an illegal instruction, and a fault on the main
# thread after a second thread has started never reaches the main thread's handlers. Run after wine_session_start.
set -euo pipefail

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

cat >"$probe_dir/probe.c" <<'C'
#include <windows.h>
#include <stdio.h>

static volatile DWORD codeHandled = 0;

/* Steps over the two-byte load that faulted. */
EXCEPTION_DISPOSITION __cdecl TakeFault(EXCEPTION_RECORD* record, void* frame, CONTEXT* context, void* dispatch) {
    (void)frame;
    (void)dispatch;
    if (record->ExceptionFlags & EXCEPTION_UNWINDING) return ExceptionContinueSearch;
    codeHandled = record->ExceptionCode;
    context->Eip += 2;
    return ExceptionContinueExecution;
}

/* Reads address 0 inside a frame of its own whose handler is TakeFault, as a library probes memory. */
void FaultInOwnFrame(void);
__asm__(".text\n"
        "_FaultInOwnFrame:\n"
        "  pushl $_TakeFault\n"
        "  pushl %fs:0\n"
        "  movl %esp, %fs:0\n"
        "  xorl %eax, %eax\n"
        "  movl (%eax), %eax\n"
        "  popl %fs:0\n"
        "  addl $4, %esp\n"
        "  ret\n");

static LONG WINAPI NotHandled(EXCEPTION_POINTERS* pointers) {
    printf("a fault on the main thread never reached its own handler (it came out unhandled as %08lX)\n",
           pointers->ExceptionRecord->ExceptionCode);
    fflush(stdout);
    ExitProcess(1);
}

static DWORD WINAPI WaitForTheEnd(void* running) {
    SetEvent(running);
    Sleep(INFINITE);
    return 0;
}

int main(void) {
    SetUnhandledExceptionFilter(NotHandled);
    HANDLE running = CreateEventW(NULL, TRUE, FALSE, NULL);
    if (!running || !CreateThread(NULL, 0, WaitForTheEnd, running, 0, NULL) ||
        WaitForSingleObject(running, 60000) != WAIT_OBJECT_0) {
        printf("the probe could not start its second thread\n");
        return 1;
    }
    FaultInOwnFrame();
    if (codeHandled != EXCEPTION_ACCESS_VIOLATION) {
        printf("a read of address 0 reached its handler as %08lX, not as an access violation (C0000005)\n",
               codeHandled);
        return 1;
    }
    return 0;
}
C

if ! i686-w64-mingw32-gcc -O2 "$probe_dir/probe.c" -o "$probe_dir/probe.exe" 2>"$probe_dir/log"; then
  echo "cannot build the 32-bit fault probe: $(head -n 1 "$probe_dir/log")"
  exit 1
fi
status=0
# A start of 32-bit Wine under emulation takes about a minute, longer on a busy machine.
answer=$(timeout 600 "${WINELOADER:-wine}" "$probe_dir/probe.exe" 2>/dev/null | tr -d '\r') || status=$?
if ((status != 0)); then
  echo "32-bit Wine does not hand faults over as Windows does here: ${answer:-the probe ended with status $status}"
  exit 1
fi
