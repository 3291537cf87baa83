// The cost of the program's main window itself, for comparison beside RawWindow: the same layered window with
// the same controls at the same places, in the same fonts and with the same visual styles, made with bare Win32
// calls, shown and painted; no application window, no stored design, no status report.
#include <windows.h>

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_LAYERED | WS_EX_APPWINDOW;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HFONT Tahoma(int height, bool underline) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

struct Child {
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    RECT bounds;  // left, top, width, height
    int font;     // index into the fonts below
};

}  // namespace

int main() {
    const HFONT fonts[] = {Tahoma(-11, false), Tahoma(-21, false), Tahoma(-11, true)};
    const Child children[] = {
        {L"Static",
         L"This program tests the effect of changing the AlphaBlend (modifying the Alpha Channel) of a Windows form.",
         SS_LEFT, 0, {6, 8, 547, 50}, 1},
        {L"Static", L"This button only affects AeroGlass while the app is running!", SS_LEFT, 0, {431, 182, 128, 39}, 0},
        {L"Static", L"Vitrolux by Example Software - www.example.com", SS_LEFT | SS_NOTIFY, 0, {16, 298, 387, 13}, 2},
        {L"Static", L"Click for more info", SS_LEFT | SS_NOTIFY, 0, {468, 298, 86, 13}, 2},
        {L"Button", L"Run Test", BS_PUSHBUTTON | WS_TABSTOP, 0, {431, 92, 123, 36}, 0},
        {L"Button", L"Close", BS_PUSHBUTTON | WS_TABSTOP, 0, {431, 249, 123, 32}, 0},
        {L"Button", L"Turn Aero off", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, {431, 149, 123, 35}, 0},
        {L"Static", L"Test Results:", SS_LEFT, 0, {16, 96, 353, 13}, 0},
        {L"Edit", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
         {16, 112, 353, 169}, 0},
    };

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"RawForm";
    if (!RegisterClassExW(&windowClass)) return 1;
    RECT frame{0, 0, 572, 319};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    HWND window = CreateWindowExW(kWindowExStyle, L"RawForm", L"RawForm", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
    if (!window) return 1;
    for (const Child& child : children) {
        HWND control = CreateWindowExW(child.exStyle, child.windowClass, child.text, WS_CHILD | WS_VISIBLE | child.style,
                                       child.bounds.left, child.bounds.top, child.bounds.right, child.bounds.bottom,
                                       window, nullptr, instance, nullptr);
        if (!control) return 1;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[child.font]), FALSE);
    }
    // A layered window is not shown until its attributes have been set once.
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (HFONT font : fonts) DeleteObject(font);
    return 0;
}
