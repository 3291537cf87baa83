#include "app/CrashReporter.h"

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace {

constexpr UINT kFatalExitCode = 3;

HWND DialogOwner() {
    if (platform::Application == nullptr) return nullptr;
    if (platform::TForm* main = platform::Application->MainForm(); main && main->Handle()) return main->Handle();
    return platform::Application->Handle();
}

std::wstring DialogTitle() {
    return platform::Application ? platform::Application->Title() : std::wstring(L"Vitrolux");
}

void ShowError(const std::wstring& message) {
    MessageBoxW(DialogOwner(), message.c_str(), DialogTitle().c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

LONG WINAPI ReportUnhandledException(EXCEPTION_POINTERS* exception) {
    wchar_t message[128];
    wsprintfW(message, L"The program stopped because of an unexpected fault (code %08lX).",
              exception->ExceptionRecord->ExceptionCode);
    ShowError(message);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void ReportTermination() {
    ShowError(CrashReporter::Describe(std::current_exception()));
    ExitProcess(kFatalExitCode);
}

}  // namespace

CrashReporter::CrashReporter()
    : previousFilter_(SetUnhandledExceptionFilter(ReportUnhandledException)),
      previousTerminate_(std::set_terminate(ReportTermination)) {}

CrashReporter::~CrashReporter() {
    std::set_terminate(previousTerminate_);
    SetUnhandledExceptionFilter(previousFilter_);
}

void CrashReporter::Watch(platform::TApplication& application) {
    application.OnException = [](const std::exception_ptr& error) { ShowError(Describe(error)); };
}

void CrashReporter::ReportFatal(const std::exception_ptr& error) { ShowError(Describe(error)); }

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
