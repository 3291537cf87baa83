// The limit for the program's fade: the 256 opacity assignments alone, with nothing of the program's own layer,
// on a maximised layered window of the program's window style, timed as the program times them.
// It starts the fade as Vitrolux does: the bench posts kFadeRequest where it clicks "Run Test", and the fade
// follows the OK of a modal confirmation. The confirmation matters: under Wine a window that has just come
// back from a modal loop takes far less time per assignment than one that has not.
// Prints "<elapsed whole milliseconds> <maximised window width>x<height>" and ends.
#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr UINT kFadeRequest = WM_APP;

void Fade(HWND window) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    for (int alpha = 255; alpha >= 0; --alpha) {
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
    }
    LARGE_INTEGER stop{};
    QueryPerformanceCounter(&stop);
    const long long milliseconds = (stop.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;

    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("%lld %ldx%ld\n", milliseconds, frame.right - frame.left, frame.bottom - frame.top);
    std::fflush(stdout);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFadeRequest:
            if (MessageBoxW(window, L"Fade the window?", L"Information", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
                Fade(window);
            }
            DestroyWindow(window);
            return 0;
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
    windowClass.lpszClassName = L"RawFade";
    if (!RegisterClassExW(&windowClass)) return 1;
    HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, L"RawFade", L"RawFade", kWindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 600, 400, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    // A layered window is not shown until its attributes have been set once.
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    ShowWindow(window, SW_SHOWNORMAL);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
