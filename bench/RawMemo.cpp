// The limit for the program's append to its results memo: a bare multi-line, word-wrapping edit control of the
// memo's size and font (the common controls' version 6 edit control, as the program's) in a layered window of
// the program's client size, nothing else. The bench sets its text
// with WM_SETTEXT and sends kAppendRequest; the window then appends what the program's switch click appends to a
// text that does not end in a line break, with EM_SETSEL + EM_REPLACESEL, and returns.
#include <windows.h>

namespace {

constexpr UINT kAppendRequest = WM_APP;
constexpr wchar_t kInserted[] = L"\r\nAero effects cannot be turned off in Windows8, Aero is ON\r\n";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The results memo's place and size on the program's 572 x 319 client area at 96 dpi.
constexpr RECT kMemo{16, 112, 16 + 353, 112 + 169};

HWND edit = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kAppendRequest: {
            const int length = GetWindowTextLengthW(edit);
            SendMessageW(edit, EM_SETSEL, length, length);
            SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kInserted));
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"RawMemo";
    if (!RegisterClassExW(&windowClass)) return 1;
    RECT frame{0, 0, 572, 319};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, WS_EX_LAYERED);
    HWND window = CreateWindowExW(WS_EX_LAYERED, L"RawMemo", L"RawMemo", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kMemo.left, kMemo.top,
                           kMemo.right - kMemo.left, kMemo.bottom - kMemo.top, window, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!edit) return 1;
    // The program's font: Tahoma, height -11.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // A layered window is not shown until its attributes have been set once.
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
