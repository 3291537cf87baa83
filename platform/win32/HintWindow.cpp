#include "platform/win32/HintWindow.h"

#include <commctrl.h>

namespace platform {

void THintWindow::Add(HWND control, std::wstring hint) {
    hints_.emplace_back(control, std::move(hint));
    if (Handle()) Register(control, hints_.back().second);
}

void THintWindow::Prepare() {
    if (prepared_ || hints_.empty()) return;
    // Once only: a window the system refused is not asked for again on every mouse move.
    prepared_ = true;
    CreateHandle(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, RECT{},
                 form_.Handle());
    // A maximum width lets a hint break at its own line breaks.
    SendMessageW(Handle(), TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (const auto& [control, hint] : hints_) Register(control, hint);
}

void THintWindow::Register(HWND control, const std::wstring& hint) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // the size Windows XP's common controls accept
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form_.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    SendMessageW(Handle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace platform
