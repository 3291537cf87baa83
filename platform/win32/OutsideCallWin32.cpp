#include <windows.h>

#include "platform/OutsideCall.h"

namespace platform {
namespace {

// Where a faulting call resumes: the context captured just before it, on the thread that made it.
struct GuardFrame {
    CONTEXT resume;
    DWORD threadId;
    volatile DWORD faultCode;
};

// The program has one thread; the frame still names its thread so a fault elsewhere is never sent here.
GuardFrame* volatile activeGuard = nullptr;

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

LONG CALLBACK ResumeAfterOutsideFault(EXCEPTION_POINTERS* exception) {
    GuardFrame* const guard = activeGuard;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (guard == nullptr || guard->threadId != GetCurrentThreadId() || !IsHardwareFault(record.ExceptionCode) ||
        InProgramImage(record.ExceptionAddress)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    activeGuard = nullptr;
    guard->faultCode = record.ExceptionCode;
    *exception->ContextRecord = guard->resume;
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

// MinGW has no __try, so a vectored handler does what an SEH frame would: it sends the faulting thread back to
// the context captured before the call, where the fault code is then seen.
std::optional<std::uint32_t> RunFaultGuarded(void (*call)(void*), void* context) {
    static const PVOID handler = AddVectoredExceptionHandler(1, ResumeAfterOutsideFault);
    if (handler == nullptr) {
        call(context);
        return std::nullopt;
    }
    GuardFrame* const previous = activeGuard;
    GuardFrame frame{};
    frame.threadId = GetCurrentThreadId();
    RtlCaptureContext(&frame.resume);
    // A fault inside the call comes back here a second time, with the fault code set.
    if (frame.faultCode != 0) {
        activeGuard = previous;
        return frame.faultCode;
    }
    activeGuard = &frame;
    try {
        call(context);
    } catch (...) {
        activeGuard = previous;
        throw;
    }
    activeGuard = previous;
    return std::nullopt;
}

}  // namespace platform
