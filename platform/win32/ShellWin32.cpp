#include "platform/Shell.h"

#include <windows.h>

#include "platform/LibraryLoader.h"

namespace platform {

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*,
                                                const wchar_t*, int);

// The shell library is loaded from the system directory when a link is first opened, not at start-up: most
// runs open no link, and it is one of the larger libraries a start would otherwise map. It stays loaded.
ShellExecuteFunction BindShellExecute() {
    void* shell = nullptr;
    return reinterpret_cast<ShellExecuteFunction>(
        RequiredExport(SystemLibraryLoader(), shell, L"shell32.dll", "ShellExecuteW"));
}

class Win32Shell final : public Shell {
public:
    void Open(void* ownerWindow, const std::wstring& address, int showCommand) override {
        if (!shellExecute_) shellExecute_ = BindShellExecute();
        // The result is not looked at: an address the system cannot open changes nothing.
        shellExecute_(static_cast<HWND>(ownerWindow), L"open", address.c_str(), nullptr, nullptr, showCommand);
    }

private:
    ShellExecuteFunction shellExecute_ = nullptr;
};

}  // namespace

Shell& SystemShell() {
    static Win32Shell shell;
    return shell;
}

}  // namespace platform
