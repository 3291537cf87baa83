#include "platform/Shell.h"

#include <windows.h>

#include "platform/LibraryLoader.h"

namespace platform {

namespace {

class Win32Shell final : public Shell {
public:
    void Open(void* ownerWindow, const std::wstring& address, int showCommand) override {
        // The result is not looked at: an address the system cannot open changes nothing. The shell may wait for
        // the opening program's answer or show a box of its own, dispatching messages meanwhile, so the call is not
        // abandoned on a fault.
        shellExecute_.CallRunningModalLoop(static_cast<HWND>(ownerWindow), L"open", address.c_str(), nullptr, nullptr,
                                           showCommand);
    }

private:
    // The shell library is loaded from the system directory when a link is first opened, not at start-up: most
    // runs open no link, and it is one of the larger libraries a start would otherwise map. It stays loaded.
    LateBoundExport<HINSTANCE(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int)>
        shellExecute_{SystemLibraryLoader(), L"shell32.dll", "ShellExecuteW"};
};

}  // namespace

Shell& SystemShell() {
    static Win32Shell shell;
    return shell;
}

}  // namespace platform
