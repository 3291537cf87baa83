#include <windows.h>

#include <intrin.h>

#include "platform/OutsideCall.h"

namespace platform {
namespace {

bool IsHardwareFault(DWORD code) {
    // Severity "error" without the customer bit: the system's own fault codes, never a C++ exception. A stack
    // overflow leaves no guard page to resume on, so it goes on to the crash reporter.
    return (code & 0xF0000000u) == 0xC0000000u && code != EXCEPTION_STACK_OVERFLOW;
}

bool InProgramImage(const void* address) {
    HMODULE module = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module) &&
           module == GetModuleHandleW(nullptr);
}

// The guard's handler is asked only after every handler inside the call has passed the fault on: a fault that
// the library expects and handles itself never reaches it.
bool AbandonsTheCall(const EXCEPTION_RECORD& record) {
    // A frame handler on i686 is also called when the stack unwinds through it; that is no fault of the call.
    return IsHardwareFault(record.ExceptionCode) &&
           (record.ExceptionFlags & (EXCEPTION_NONCONTINUABLE | EXCEPTION_UNWIND)) == 0 &&
           !InProgramImage(record.ExceptionAddress);
}

}  // namespace
}  // namespace platform

// PlatformCallUnderGuard(call, context) runs call(context) in a frame whose handler abandons the call as a
// compiler's __except would: it unwinds every frame above its own, so the library's termination handlers run and
// the locks they hold are given back, and continues at PlatformGuardResume with the fault code as the result.
// The result is 0 when the call returns.
extern "C" DWORD PlatformCallUnderGuard(void (*call)(void*), void* context);

#if defined(__x86_64__)

extern "C" void PlatformGuardResume();

extern "C" EXCEPTION_DISPOSITION PlatformOutsideCallHandler(EXCEPTION_RECORD* record, void* establisherFrame,
                                                            CONTEXT* /*context*/, DISPATCHER_CONTEXT* dispatch) {
    if (!platform::AbandonsTheCall(*record)) return ExceptionContinueSearch;
    // Ends at the guard's own frame, with the fault code in eax; it does not return here.
    RtlUnwindEx(establisherFrame, reinterpret_cast<void*>(&PlatformGuardResume), record,
                reinterpret_cast<void*>(static_cast<ULONG_PTR>(record->ExceptionCode)), dispatch->ContextRecord,
                dispatch->HistoryTable);
    return ExceptionContinueSearch;
}

// Its unwind data names the handler above; the resume point lies inside it, after the prologue, so the unwinding
// finds the guard's frame as it was during the call.
asm(R"(
    .section .text$PlatformCallUnderGuard,"x"
    .globl PlatformCallUnderGuard
    .globl PlatformGuardResume
    .def PlatformCallUnderGuard; .scl 2; .type 32; .endef
PlatformCallUnderGuard:
    .seh_proc PlatformCallUnderGuard
    .seh_handler PlatformOutsideCallHandler, @except
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %rcx, %rax
    movq %rdx, %rcx
    callq *%rax
    xorl %eax, %eax
PlatformGuardResume:
    addq $40, %rsp
    retq
    .seh_endproc
)");

#elif defined(__i386__)

// Unwinds to the guard's registration record and resumes there with the fault code.
extern "C" [[noreturn]] void PlatformAbandonCall(void* registration, EXCEPTION_RECORD* record);

extern "C" EXCEPTION_DISPOSITION __cdecl PlatformOutsideCallHandler(EXCEPTION_RECORD* record, void* registration,
                                                                    CONTEXT*, void*) {
    if (!platform::AbandonsTheCall(*record)) return ExceptionContinueSearch;
    PlatformAbandonCall(registration, record);
}

// The registration record lies at a fixed place in the guard's frame: the stack pointer of the resume is the
// record's own address and the frame pointer lies 20 bytes above it, so nothing but the record is needed to
// resume. RtlUnwind calls the handlers of every record above it to unwind, takes those records off the chain and
// returns, keeping no register but the stack pointer for certain, so the arguments are read again from the stack.
// The record comes off the chain at the resume point on both paths; the call frame information lets a C++
// exception pass through, and the caller takes the record off for it.
asm(R"(
    .text
    .globl _PlatformCallUnderGuard
    .globl _PlatformAbandonCall
    .def _PlatformCallUnderGuard; .scl 2; .type 32; .endef
_PlatformCallUnderGuard:
    .cfi_startproc
    pushl %ebp
    .cfi_def_cfa_offset 8
    .cfi_offset %ebp, -8
    movl %esp, %ebp
    .cfi_def_cfa_register %ebp
    pushl %ebx
    .cfi_offset %ebx, -12
    pushl %esi
    .cfi_offset %esi, -16
    pushl %edi
    .cfi_offset %edi, -20
    pushl $_PlatformOutsideCallHandler
    pushl %fs:0
    movl %esp, %fs:0
    pushl 12(%ebp)
    call *8(%ebp)
    addl $4, %esp
    xorl %eax, %eax
1:
    popl %fs:0
    addl $4, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    .cfi_def_cfa %esp, 4
    ret
    .cfi_endproc
_PlatformAbandonCall:
    pushl $0
    pushl 12(%esp)
    pushl $0
    pushl 16(%esp)
    call *__imp__RtlUnwind@16
    movl 8(%esp), %eax
    movl (%eax), %eax
    movl 4(%esp), %esp
    leal 20(%esp), %ebp
    jmp 1b
)");

#endif

namespace platform {

std::optional<std::uint32_t> RunFaultGuarded(void (*call)(void*), void* context) {
#if defined(__i386__)
    // A C++ exception leaves through the guard's frame without its epilogue.
    const DWORD previousRegistration = __readfsdword(0);
    DWORD fault = 0;
    try {
        fault = PlatformCallUnderGuard(call, context);
    } catch (...) {
        __writefsdword(0, previousRegistration);
        throw;
    }
#else
    const DWORD fault = PlatformCallUnderGuard(call, context);
#endif
    if (fault == 0) return std::nullopt;
    return fault;
}

}  // namespace platform
