/*
 * Starts a program from its Unix path and owns its process and thread handles; a failed start
 * leaves them null, which the destructor and the wait check first.
 */
#include "bench/RawProcess.h"

#include "tests/e2e/Harness.h"

namespace bench {

RawProcess::RawProcess(const std::string& unixPath) {
    std::wstring commandLine = e2e::QuotedArgument(e2e::WindowsPath(unixPath));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_)) {
        process_ = {};
    }
}

RawProcess::~RawProcess() {
    if (!Started()) return;
    // The zero wait only asks whether it still runs; TerminateProcess returns early, hence the
    // second wait.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool RawProcess::WaitForExit(DWORD milliseconds) const {
    return Started() && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

}  // namespace bench
