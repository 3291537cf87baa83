#include "app/CrashReporter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "app/FatalReportCommand.h"
#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace {

constexpr UINT kFatalExitCode = 3;
constexpr wchar_t kUnexpectedStop[] = L"The program stopped because of an unexpected error.";
constexpr std::wstring_view kFaultReport = L"The program stopped because of an unexpected fault (code 00000000).";
constexpr std::size_t kFaultCodeAt = kFaultReport.find(L"00000000");

// How long the stopping process waits for the report's box before it ends all the same; the box still comes.
constexpr DWORD kBoxWaitMilliseconds = 10000;
// A thread that stops while another reports leaves the ending to that one, and ends the process itself, with the
// first stop's code, only once that one has had far longer than a report takes.
constexpr DWORD kLaterStopWaitMilliseconds = 60000;

wchar_t dialogTitle[64] = L"Vitrolux";
DWORD mainThreadId = 0;

// A box owned by a window of another thread would wait on that thread, which may be the one stopped: errors that
// the program goes on after are shown by the main thread, owned by its main window.
HWND DialogOwner() {
    if (GetCurrentThreadId() != mainThreadId || platform::Application == nullptr) return nullptr;
    if (platform::TForm* main = platform::Application->MainForm(); main && main->Handle()) return main->Handle();
    return platform::Application->HandleIfMade();
}

void ShowError(const wchar_t* message) {
    MessageBoxW(DialogOwner(), message, dialogTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// A report that ends the process is shown by a second run of the program (FatalReportBox.h): the thread that stopped
// may hold the loader lock or the heap, may have too little stack left for a box, and its windows may be broken, and
// no other thread of the process can start, end or show a box while another holds the loader lock. The command line
// is written into these at start-up, so that at a fault only the report's parameter is written in place and the
// system is asked for nothing it has to load or allocate in this process's heap for the program. They are paged
// memory of their own rather than static arrays, which the compiler would store in the executable file.
struct ReportBuffers {
    wchar_t programPath[MAX_PATH];
    wchar_t commandLine[MAX_PATH + 3 + kFatalReportParameterCapacity];
};
ReportBuffers* reportBuffers = nullptr;
// 0 while there is no command line: then no report can be shown.
std::size_t reportParameterAt = 0;

// The thread that reports the process's first stop, and that stop's code, which the process ends with.
volatile LONG reportingThread = 0;
volatile DWORD firstStopCode = 0;

void PrepareReportCommandLine() {
    reportBuffers = static_cast<ReportBuffers*>(
        VirtualAlloc(nullptr, sizeof(ReportBuffers), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!reportBuffers) return;
    wchar_t* path = reportBuffers->programPath;
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(reportBuffers->programPath)));
    if (length == 0 || length >= std::size(reportBuffers->programPath)) return;
    wchar_t* at = reportBuffers->commandLine;
    *at++ = L'"';
    at = std::copy(path, path + length, at);
    *at++ = L'"';
    *at++ = L' ';
    reportParameterAt = static_cast<std::size_t>(at - reportBuffers->commandLine);
}

// A fault's report, written into a buffer of the caller's: nothing is allocated at the fault.
using FaultReportText = wchar_t[kFaultReport.size()];

std::wstring_view WriteFaultReport(FaultReportText& report, DWORD code) {
    kFaultReport.copy(report, kFaultReport.size());
    WriteHexDigits(report + kFaultCodeAt, code, 8);
    return {report, kFaultReport.size()};
}

// Whether this stop is the process's first. A later one on another thread waits for the first to end the process;
// one on the reporting thread itself, a fault inside the report, ends it at once. Either ends it with the first code.
bool IsFirstStop(DWORD code) {
    const auto self = static_cast<LONG>(GetCurrentThreadId());
    const LONG reporter = InterlockedCompareExchange(&reportingThread, self, 0);
    if (reporter == 0) {
        firstStopCode = code;
        return true;
    }
    if (reporter != self) Sleep(kLaterStopWaitMilliseconds);
    TerminateProcess(GetCurrentProcess(), firstStopCode);
    return false;
}

// Starts the report's process and waits, a bounded time, until its box is about to show or it has ended. The handles
// are left to the end of the process, which follows.
void ShowFromOutside(std::wstring_view report) {
    if (reportParameterAt == 0) return;
    HANDLE shown = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WriteFatalReportParameter(reportBuffers->commandLine + reportParameterAt, GetCurrentProcessId(),
                              reinterpret_cast<std::uintptr_t>(shown), report);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION reportProcess{};
    if (!CreateProcessW(reportBuffers->programPath, reportBuffers->commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &reportProcess)) {
        return;
    }
    const HANDLE awaited[] = {reportProcess.hProcess, shown};
    WaitForMultipleObjects(shown ? 2 : 1, awaited, FALSE, kBoxWaitMilliseconds);
}

// The main thread reports an overflow of its own stack from a fiber made at start-up, on a stack of its own, and at
// the overflow's first sight: a process start takes far more stack than the system leaves a handler of an overflow,
// and Wine ends the thread without calling the fault filter when too little is left for it.
constexpr SIZE_T kReportFiberStackBytes = 256 * 1024;
void* reportFiber = nullptr;
std::wstring_view overflowReport;

void WINAPI ReportOverflowFromItsOwnStack(void*) {
    ShowFromOutside(overflowReport);
    TerminateProcess(GetCurrentProcess(), firstStopCode);
}

// Ends the process on whichever thread faulted, with the fault's code: nothing of the program runs on after it.
LONG WINAPI ReportUnhandledException(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (IsFirstStop(code)) {
        FaultReportText report;
        ShowFromOutside(WriteFaultReport(report, code));
    }
    TerminateProcess(GetCurrentProcess(), firstStopCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Nothing is left to a handler further up: the program's own guards leave an overflow to this reporter.
LONG WINAPI ReportMainThreadOverflow(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW || GetCurrentThreadId() != mainThreadId) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    if (IsFirstStop(EXCEPTION_STACK_OVERFLOW)) {
        static FaultReportText report;
        overflowReport = WriteFaultReport(report, EXCEPTION_STACK_OVERFLOW);
        SwitchToFiber(reportFiber);
    }
    TerminateProcess(GetCurrentProcess(), firstStopCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Neither static destructors nor the libraries' detach routines run after it: the state they would work on is the
// one that failed.
[[noreturn]] void ReportTermination() {
    if (IsFirstStop(kFatalExitCode)) ShowFromOutside(CrashReporter::Describe(std::current_exception()));
    TerminateProcess(GetCurrentProcess(), firstStopCode);
    std::abort();
}

}  // namespace

CrashReporter::CrashReporter()
    : previousFilter_(SetUnhandledExceptionFilter(ReportUnhandledException)),
      previousTerminate_(std::set_terminate(ReportTermination)) {
    mainThreadId = GetCurrentThreadId();
    PrepareReportCommandLine();
    if (ConvertThreadToFiber(nullptr)) {
        reportFiber = CreateFiberEx(0, kReportFiberStackBytes, 0, ReportOverflowFromItsOwnStack, nullptr);
    }
    if (reportFiber) overflowHandler_ = AddVectoredExceptionHandler(TRUE, ReportMainThreadOverflow);
}

CrashReporter::~CrashReporter() {
    if (overflowHandler_) RemoveVectoredExceptionHandler(overflowHandler_);
    if (reportFiber) DeleteFiber(reportFiber);
    reportFiber = nullptr;
    ConvertFiberToThread();
    std::set_terminate(previousTerminate_);
    SetUnhandledExceptionFilter(previousFilter_);
}

void CrashReporter::Watch(platform::TApplication& application) {
    lstrcpynW(dialogTitle, application.Title().c_str(), static_cast<int>(std::size(dialogTitle)));
    application.OnException = [](const std::exception_ptr& error) { ShowError(Describe(error).c_str()); };
}

void CrashReporter::ReportFatal(const std::exception_ptr& error) { ShowError(Describe(error).c_str()); }

std::wstring CrashReporter::Describe(const std::exception_ptr& error) {
    if (!error) return kUnexpectedStop;
    try {
        std::rethrow_exception(error);
    } catch (const platform::Error& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return L"Unexpected error: " + platform::Widen(e.what());
    } catch (...) {
        return kUnexpectedStop;
    }
}
