#pragma once
#include <string>

namespace platform {

// Seam over ShellExecuteW, through which the link labels open their addresses.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void Open(void* ownerWindow, const std::wstring& address, int showCommand) = 0;
};

#ifdef _WIN32
Shell& SystemShell();
#endif

}  // namespace platform
