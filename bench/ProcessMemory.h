#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace bench {

struct MemorySample {
    // The resident size of the Wine process as Linux reports it (VmRSS); none outside Wine.
    std::optional<unsigned long long> residentBytes;
    // What Windows reports; Wine answers the GUI object counts with 0.
    unsigned long long workingSetBytes;
    unsigned long long privateBytes;
    DWORD gdiObjects;
    DWORD userObjects;
    // Top-level and child windows of the process, counted from outside: a leaked window shows here under Wine too.
    int windows;
};

// The memory of one running process. Under Wine it finds the Linux process behind the Windows one: the newest
// process of this Wine prefix whose name is the program's file name.
class ProcessMemory {
public:
    ProcessMemory(DWORD processId, const std::wstring& exeFileName);
    ~ProcessMemory();
    ProcessMemory(const ProcessMemory&) = delete;
    ProcessMemory& operator=(const ProcessMemory&) = delete;

    MemorySample Sample() const;
    // Where the resident size is read from ("Z:\proc\<pid>\status"); empty when it was not found.
    const std::wstring& LinuxStatusPath() const { return statusPath_; }

private:
    HANDLE process_;
    DWORD processId_;
    std::wstring statusPath_;
};

std::string FormatBytes(unsigned long long bytes);

}  // namespace bench
