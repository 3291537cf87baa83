/*
 * Shows a modal OK/Cancel question as a task dialog where the system offers one, and otherwise as
 * a classic message box. Both are centred through CentreIn, but reach it differently: the task
 * dialog has a callback of its own, while the message box needs a thread hook set just before it
 * opens. An answer other than IDOK, including a failure to show the dialog, becomes mrCancel.
 */
#include "platform/win32/MessageDialog.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "platform/LibraryLoader.h"

namespace platform {

namespace {

// Looked up at run time: Windows XP has no task dialogs.
using TaskDialogIndirectSignature = HRESULT(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

void CentreIn(HWND window, const RECT& area) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // In an area 1920 wide starting at 0, a window 400 wide gets left (1920 - 400) / 2 = 760. The
    // zero size is ignored because of SWP_NOSIZE.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HRESULT CALLBACK CentreTaskDialog(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR owner) {
    // The dialog has its final window by now, so its size can be measured.
    if (notification == TDN_CREATED) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(reinterpret_cast<HWND>(owner), MONITOR_DEFAULTTONEAREST), &monitor);
        // rcWork leaves out the taskbar, and its origin need not be 0 on a second monitor.
        CentreIn(dialog, monitor.rcWork);
    }
    return S_OK;
}

TModalResult ShowTaskDialog(const SystemExport<TaskDialogIndirectSignature>& taskDialogIndirect, HWND owner,
                            const std::wstring& caption, const std::wstring& message) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwCommonButtons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_INFORMATION_ICON;
    config.pszContent = message.c_str();
    config.nDefaultButton = IDOK;
    config.pfCallback = CentreTaskDialog;
    // Comes back as the callback's last parameter, which picks the monitor.
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(owner);
    int button = IDCANCEL;
    if (FAILED(taskDialogIndirect.CallRunningModalLoop(&config, &button, nullptr, nullptr))) {
        return TModalResult::mrCancel;
    }
    return button == IDOK ? TModalResult::mrOk : TModalResult::mrCancel;
}

// A hook procedure gets no context argument, so the handle is kept here; it is null when no hook
// is set.
HHOOK centringHook = nullptr;

LRESULT CALLBACK CentreMessageBoxOnScreen(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        CentreIn(reinterpret_cast<HWND>(wParam), screen);
        // Only the first activation, that of the message box, is to be moved, so the hook removes
        // itself at once. Returning 0 lets the activation go ahead.
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
        return 0;
    }
    return CallNextHookEx(centringHook, code, wParam, lParam);
}

TModalResult ShowClassicMessageBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    // Limited to this thread, so windows of other threads and programs are not touched.
    centringHook = SetWindowsHookExW(WH_CBT, CentreMessageBoxOnScreen, nullptr, GetCurrentThreadId());
    const int button =
        MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON1);
    // Still set only if no window was activated, as when the box could not be made.
    if (centringHook) {
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
    }
    return button == IDOK ? TModalResult::mrOk : TModalResult::mrCancel;
}

}  // namespace

TModalResult MessageDlgOkCancel(HWND owner, int osMajorVersion, const std::wstring& caption,
                                const std::wstring& message) {
    if (osMajorVersion >= 6 && IsAppThemed() && IsThemeActive()) {
        // TaskDialogIndirect is only in version 6 of the common controls, which the manifest had the loader map
        // from WinSxS; the system directory's comctl32.dll is version 5 and lacks it. So it is bound from the
        // library already loaded, which the name finds through the manifest, not loaded by its path.
        const auto commonControls = SystemLibrary::FindLoaded(SystemLibraryLoader(), L"comctl32.dll");
        // Without the export, control falls through to the classic box.
        if (const auto taskDialogIndirect = commonControls.Find<TaskDialogIndirectSignature>("TaskDialogIndirect")) {
            return ShowTaskDialog(taskDialogIndirect, owner, caption, message);
        }
    }
    return ShowClassicMessageBox(owner, caption, message);
}

}  // namespace platform
