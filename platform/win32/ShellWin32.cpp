#include "platform/Shell.h"

#include <windows.h>

#include "platform/Error.h"
#include "platform/LibraryLoader.h"

namespace platform {

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*,
                                                const wchar_t*, int);

// The shell library is loaded from the system directory when a link is first opened, not at start-up: most
// runs open no link, and it is one of the larger libraries a start would otherwise map. It stays loaded.
ShellExecuteFunction BindShellExecute() {
    LibraryLoader& loader = SystemLibraryLoader();
    void* const shell = loader.LoadSystemLibrary(L"shell32.dll");
    if (!shell) throw Error(L"Cannot load shell32.dll to call ShellExecuteW.");
    void* const function = loader.FindExport(shell, "ShellExecuteW");
    if (!function) throw Error(L"shell32.dll has no export ShellExecuteW.");
    return reinterpret_cast<ShellExecuteFunction>(function);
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
