#include "platform/Shell.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

namespace {

class Win32Shell final : public Shell {
public:
    void Open(void* ownerWindow, const std::wstring& address, int showCommand) override {
        // The result is not looked at: an address the system cannot open changes nothing.
        ShellExecuteW(static_cast<HWND>(ownerWindow), L"open", address.c_str(), nullptr, nullptr, showCommand);
    }
};

}  // namespace

Shell& SystemShell() {
    static Win32Shell shell;
    return shell;
}

}  // namespace platform
