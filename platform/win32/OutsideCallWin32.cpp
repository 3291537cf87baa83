#include <windows.h>

#include <intrin.h>

#include "platform/OutsideCall.h"

namespace platform {
namespace {

// Where a faulting call resumes: the context captured just before it, on the thread that made it. It lives on
// that thread's stack, so every thread and every nested call has its own.
struct GuardFrame {
    CONTEXT resume;
    volatile DWORD faultCode;
#if defined(__i386__)
    DWORD previousRegistration;  // the head of the thread's handler chain before the call
#endif
};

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
EXCEPTION_DISPOSITION ResumeAfterUnhandledFault(EXCEPTION_RECORD& record, GuardFrame& frame, CONTEXT& context) {
    // A frame handler on i686 is also called when the stack unwinds through it; that is no fault of the call.
    if (!IsHardwareFault(record.ExceptionCode) ||
        (record.ExceptionFlags & (EXCEPTION_NONCONTINUABLE | EXCEPTION_UNWIND)) != 0 ||
        InProgramImage(record.ExceptionAddress)) {
        return ExceptionContinueSearch;
    }
    frame.faultCode = record.ExceptionCode;
    context = frame.resume;
    return ExceptionContinueExecution;
}

}  // namespace
}  // namespace platform

#if defined(__x86_64__)

// The handler of the frame below; the guard frame sits just above the callee's home space.
extern "C" EXCEPTION_DISPOSITION PlatformOutsideCallHandler(EXCEPTION_RECORD* record, void* establisherFrame,
                                                            CONTEXT* context, void* /*dispatcherContext*/) {
    void* frame = *reinterpret_cast<void**>(static_cast<char*>(establisherFrame) + 32);
    return platform::ResumeAfterUnhandledFault(*record, *static_cast<platform::GuardFrame*>(frame), *context);
}

extern "C" void PlatformCallUnderGuard(void (*call)(void*), void* context, void* frame);

// A frame whose unwind data names the handler above, as a compiler's __try would: call(context) with the guard
// frame kept at [rsp+32].
asm(R"(
    .section .text$PlatformCallUnderGuard,"x"
    .globl PlatformCallUnderGuard
    .def PlatformCallUnderGuard; .scl 2; .type 32; .endef
PlatformCallUnderGuard:
    .seh_proc PlatformCallUnderGuard
    .seh_handler PlatformOutsideCallHandler, @except
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %r8, 32(%rsp)
    movq %rcx, %rax
    movq %rdx, %rcx
    callq *%rax
    nop
    addq $40, %rsp
    retq
    .seh_endproc
)");

namespace platform {
namespace {

void CallUnderGuard(void (*call)(void*), void* context, GuardFrame& frame) {
    PlatformCallUnderGuard(call, context, &frame);
}

}  // namespace
}  // namespace platform

#elif defined(__i386__)

namespace platform {
namespace {

// A record on the thread's chain of frame handlers, as a compiler's __try pushes one.
struct GuardRegistration {
    DWORD next;
    EXCEPTION_DISPOSITION(__cdecl* handler)(EXCEPTION_RECORD*, void*, CONTEXT*, void*);
    GuardFrame* frame;
};

EXCEPTION_DISPOSITION __cdecl HandleUnderGuard(EXCEPTION_RECORD* record, void* establisherFrame, CONTEXT* context,
                                               void*) {
    return ResumeAfterUnhandledFault(*record, *static_cast<GuardRegistration*>(establisherFrame)->frame, *context);
}

void CallUnderGuard(void (*call)(void*), void* context, GuardFrame& frame) {
    frame.previousRegistration = __readfsdword(0);
    GuardRegistration registration{frame.previousRegistration, HandleUnderGuard, &frame};
    __writefsdword(0, reinterpret_cast<DWORD>(&registration));
    try {
        call(context);
    } catch (...) {
        __writefsdword(0, frame.previousRegistration);
        throw;
    }
    __writefsdword(0, frame.previousRegistration);
}

}  // namespace
}  // namespace platform

#endif

namespace platform {

std::optional<std::uint32_t> RunFaultGuarded(void (*call)(void*), void* context) {
    GuardFrame frame{};
    RtlCaptureContext(&frame.resume);
    // A fault inside the call comes back here a second time, with the fault code set.
    if (frame.faultCode != 0) {
#if defined(__i386__)
        // The records of the abandoned frames go with them.
        __writefsdword(0, frame.previousRegistration);
#endif
        return frame.faultCode;
    }
    CallUnderGuard(call, context, frame);
    return std::nullopt;
}

}  // namespace platform
