#include "app/CrashReporter.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace {

constexpr UINT kFatalExitCode = 3;
constexpr wchar_t kUnexpectedStop[] = L"The program stopped because of an unexpected error.";

// Written before anything can fault: a fault's report is put together in these without allocating, as the fault may
// have left the heap broken, and without reading the window library, which another thread may be changing.
constexpr std::wstring_view kFaultReport = L"The program stopped because of an unexpected fault (code 00000000).";
constexpr std::size_t kFaultCodeAt = kFaultReport.find(L"00000000");
wchar_t faultReport[kFaultReport.size() + 1];
wchar_t dialogTitle[64] = L"Vitrolux";
DWORD mainThreadId = 0;
volatile LONG faultBeingReported = 0;

// A box owned by a window of another thread would wait on that thread, which may be the one stopped: errors that
// the program goes on after are shown by the main thread, owned by its main window.
HWND DialogOwner() {
    if (GetCurrentThreadId() != mainThreadId || platform::Application == nullptr) return nullptr;
    if (platform::TForm* main = platform::Application->MainForm(); main && main->Handle()) return main->Handle();
    return platform::Application->Handle();
}

void ShowError(const wchar_t* message) {
    MessageBoxW(DialogOwner(), message, dialogTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// A report that ends the process is shown by a thread started before anything can fault, which waits for it: the
// thread that stopped may have too little stack left for a dialog (after a stack overflow), may be inside the heap
// or the loader, and its windows may be broken. The box has no owner, so it waits on no other thread.
HANDLE reportRequested = nullptr;
HANDLE mainThread = nullptr;
HANDLE reporterThread = nullptr;
DWORD reporterThreadId = 0;
const wchar_t* volatile fatalReport = nullptr;

void ShowFatalBox(const wchar_t* report) {
    MessageBoxW(nullptr, report, dialogTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

DWORD WINAPI ShowFatalReport(void*) {
    const HANDLE awaited[] = {reportRequested, mainThread};
    if (WaitForMultipleObjects(mainThread ? 2 : 1, awaited, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // The main thread ended while the reporter still watched: the system ended it without asking the fault filter,
        // as Wine does when a stack overflow leaves too little stack to hand the fault to any handler.
        if (InterlockedExchange(&faultBeingReported, 1) == 0) ShowFatalBox(kUnexpectedStop);
        TerminateProcess(GetCurrentProcess(), kFatalExitCode);
    }
    // Nothing to show when the program ends normally.
    if (const wchar_t* report = fatalReport) ShowFatalBox(report);
    return 0;
}

// Hands the report to the reporter thread and waits until its box is closed. Nothing else runs on the calling
// thread, and nothing is allocated.
void ShowOnReporterThread(const wchar_t* report) {
    if (reporterThread == nullptr || GetCurrentThreadId() == reporterThreadId) return;
    fatalReport = report;
    SetEvent(reportRequested);
    WaitForSingleObject(reporterThread, INFINITE);
}

void WriteFaultCode(DWORD code) {
    static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    for (std::size_t digit = 8; digit-- > 0; code >>= 4) faultReport[kFaultCodeAt + digit] = kHexDigits[code & 0xF];
}

// Ends the process on whichever thread faulted, with the fault's code: nothing of the program runs on after it.
LONG WINAPI ReportUnhandledException(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    // A second fault, on this thread while it reports or on another, ends the process at once.
    if (InterlockedExchange(&faultBeingReported, 1) == 0) {
        WriteFaultCode(code);
        ShowOnReporterThread(faultReport);
    }
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Neither static destructors nor the libraries' detach routines run after it: the state they would work on is the
// one that failed.
[[noreturn]] void ReportTermination() {
    if (InterlockedExchange(&faultBeingReported, 1) == 0) {
        const std::wstring report = CrashReporter::Describe(std::current_exception());
        ShowOnReporterThread(report.c_str());
    }
    TerminateProcess(GetCurrentProcess(), kFatalExitCode);
    std::abort();
}

}  // namespace

CrashReporter::CrashReporter()
    : previousFilter_(SetUnhandledExceptionFilter(ReportUnhandledException)),
      previousTerminate_(std::set_terminate(ReportTermination)) {
    mainThreadId = GetCurrentThreadId();
    faultReport[kFaultReport.copy(faultReport, kFaultReport.size())] = L'\0';
    reportRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    mainThread = OpenThread(SYNCHRONIZE, FALSE, mainThreadId);
    if (reportRequested) reporterThread = CreateThread(nullptr, 0, ShowFatalReport, nullptr, 0, &reporterThreadId);
}

CrashReporter::~CrashReporter() {
    std::set_terminate(previousTerminate_);
    SetUnhandledExceptionFilter(previousFilter_);
    if (reporterThread) {
        SetEvent(reportRequested);
        WaitForSingleObject(reporterThread, INFINITE);
        CloseHandle(reporterThread);
    }
    if (reportRequested) CloseHandle(reportRequested);
    if (mainThread) CloseHandle(mainThread);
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
