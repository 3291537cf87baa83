#include "app/CrashReporter.h"

#include <iterator>
#include <string_view>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace {

constexpr UINT kFatalExitCode = 3;

// Written before anything can fault: a fault's report is put together in these without allocating, as the fault may
// have left the heap broken, and without reading the window library, which another thread may be changing.
constexpr std::wstring_view kFaultReport = L"The program stopped because of an unexpected fault (code 00000000).";
constexpr std::size_t kFaultCodeAt = kFaultReport.find(L"00000000");
wchar_t faultReport[kFaultReport.size() + 1];
wchar_t dialogTitle[64] = L"Vitrolux";
DWORD mainThreadId = 0;
volatile LONG faultBeingReported = 0;

// A box owned by a window of another thread would wait on that thread, which may be the one stopped; on any thread but
// the main one the box has no owner.
HWND DialogOwner() {
    if (GetCurrentThreadId() != mainThreadId || platform::Application == nullptr) return nullptr;
    if (platform::TForm* main = platform::Application->MainForm(); main && main->Handle()) return main->Handle();
    return platform::Application->Handle();
}

void ShowError(const wchar_t* message) {
    MessageBoxW(DialogOwner(), message, dialogTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void WriteFaultCode(DWORD code) {
    static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    for (std::size_t digit = 8; digit-- > 0; code >>= 4) faultReport[kFaultCodeAt + digit] = kHexDigits[code & 0xF];
}

// Ends the process here, on whichever thread faulted, with the fault's code: nothing of the program runs on after it.
LONG WINAPI ReportUnhandledException(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    // A second fault, on this thread while it reports or on another, ends the process at once.
    if (InterlockedExchange(&faultBeingReported, 1) == 0) {
        WriteFaultCode(code);
        ShowError(faultReport);
    }
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void ReportTermination() {
    ShowError(CrashReporter::Describe(std::current_exception()).c_str());
    ExitProcess(kFatalExitCode);
}

}  // namespace

CrashReporter::CrashReporter()
    : previousFilter_(SetUnhandledExceptionFilter(ReportUnhandledException)),
      previousTerminate_(std::set_terminate(ReportTermination)) {
    mainThreadId = GetCurrentThreadId();
    faultReport[kFaultReport.copy(faultReport, kFaultReport.size())] = L'\0';
}

CrashReporter::~CrashReporter() {
    std::set_terminate(previousTerminate_);
    SetUnhandledExceptionFilter(previousFilter_);
}

void CrashReporter::Watch(platform::TApplication& application) {
    lstrcpynW(dialogTitle, application.Title().c_str(), static_cast<int>(std::size(dialogTitle)));
    application.OnException = [](const std::exception_ptr& error) { ShowError(Describe(error).c_str()); };
}

void CrashReporter::ReportFatal(const std::exception_ptr& error) { ShowError(Describe(error).c_str()); }

std::wstring CrashReporter::Describe(const std::exception_ptr& error) {
    if (!error) return L"The program stopped because of an unexpected error.";
    try {
        std::rethrow_exception(error);
    } catch (const platform::Error& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return L"Unexpected error: " + platform::Widen(e.what());
    } catch (...) {
        return L"The program stopped because of an unexpected error.";
    }
}
