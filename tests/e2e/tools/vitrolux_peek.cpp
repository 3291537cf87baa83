// Looks at a running Vitrolux from outside, for scripts/run.sh:
//   vitrolux_peek wait    waits until the main window is shown and painted
//   vitrolux_peek memo    prints the results memo's text (UTF-8)
//   vitrolux_peek close   asks the main window to close
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "tests/e2e/Harness.h"

namespace {

HWND ShownMainWindow() {
    HWND window = e2e::FindTopLevel(0, L"TfrmMain");
    return window && IsWindowVisible(window) ? window : nullptr;
}

int Fail(const char* message) {
    std::fprintf(stderr, "vitrolux_peek: %s\n", message);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc == 2 ? argv[1] : L"";
    if (command == L"wait") {
        if (!e2e::WaitUntil([] { return ShownMainWindow() != nullptr; })) return Fail("no main window");
        return e2e::WaitUntilPainted(ShownMainWindow()) ? 0 : Fail("the main window is not painted");
    }
    HWND window = ShownMainWindow();
    if (!window) return Fail("Vitrolux is not running");
    if (command == L"memo") {
        const auto memos = e2e::Children(window, L"Edit");
        if (memos.empty()) return Fail("the main window has no memo");
        std::string text = e2e::ToUtf8(e2e::WindowText(memos.front()));
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
        _setmode(_fileno(stdout), _O_BINARY);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (command == L"close") {
        e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
        return 0;
    }
    return Fail("usage: vitrolux_peek wait|memo|close");
}
