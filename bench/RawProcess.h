#pragma once

#include <windows.h>

#include <string>

namespace bench {

// One of the bench's baseline programs, started at once; killed when the object goes if it still runs.
class RawProcess {
public:
    explicit RawProcess(const std::string& unixPath);
    ~RawProcess();
    RawProcess(const RawProcess&) = delete;
    RawProcess& operator=(const RawProcess&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    bool WaitForExit(DWORD milliseconds) const;

private:
    PROCESS_INFORMATION process_{};
};

}  // namespace bench
