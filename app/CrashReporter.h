#pragma once
#include <windows.h>

#include <exception>
#include <string>

namespace platform {
class TApplication;
}

// Watches the whole run: errors that escape an event handler are shown in an error dialog owned by the
// main window and the program goes on; an error at start-up, or one that escapes everything, is shown and
// ends the program with a non-zero exit code. A fault that nothing handles, on any thread, a stack overflow included,
// ends the process with the fault's code, and so does an error that escapes everything, with its own exit code; the
// first of them is reported, in a box that a second run of the program shows (FatalReportBox.h), and a later one
// on another thread waits for the first to end the process. It starts no thread: an overflow of the main thread's
// stack is reported from a fiber of its own, made at start-up, on a stack of its own. An overflow on another thread
// ends the process with its code, and is reported only if the little stack left suffices. It writes no file and
// sends nothing.
class CrashReporter {
public:
    CrashReporter();
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // Takes over the application object's handling of errors that escape an event handler.
    void Watch(platform::TApplication& application);
    // For an error before the message loop: shows it; the caller then ends the program.
    void ReportFatal(const std::exception_ptr& error);

    static std::wstring Describe(const std::exception_ptr& error);

private:
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_;
    std::terminate_handler previousTerminate_;
    void* overflowHandler_ = nullptr;
};
