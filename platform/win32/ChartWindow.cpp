/*
 * Shows a chart in a top-level window whose drawing is left to the `paint` event. The picture is
 * always drawn whole into an off-screen canvas, which is then copied either to the screen or to
 * the clipboard. The window is created by the first Show and can be closed and shown again;
 * window_ is null whenever there is none. WindowProc ties the window to its object through the
 * user data and sends errors to the application.
 */
#include "platform/win32/ChartWindow.h"

#include "platform/Error.h"
#include "platform/win32/Application.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/DibCanvas.h"
#include "platform/win32/MessageFont.h"
#include "platform/win32/SystemErrorText.h"
#include "platform/win32/SystemMenu.h"

namespace platform {
namespace {

constexpr wchar_t kWindowClass[] = L"VitroluxChart";
// The low four bits are zero because the system uses them itself in WM_SYSCOMMAND.
constexpr UINT kSavePngCommand = 0x0100;
constexpr int kWidthAt96Dpi = 800;
constexpr int kHeightAt96Dpi = 520;

void RegisterChartClass(WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // The class outlives a closed window, so a later Show finds it registered and must not
    // register it again.
    if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return;
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // Any change of size invalidates the whole client area, since the chart is drawn to fit it.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) {
        throw Error(L"RegisterClassExW failed for the chart window: " + SystemErrorText(GetLastError()));
    }
}

}  // namespace

ChartWindow::ChartWindow(HWND owner, Events events) : owner_(owner), events_(std::move(events)) {}

ChartWindow::~ChartWindow() {
    // WM_NCDESTROY arrives during this call, while the object can still receive it.
    if (window_) DestroyWindow(window_);
}

void ChartWindow::Show() {
    if (window_) {
        ShowWindow(window_, SW_SHOWNORMAL);
        SetForegroundWindow(window_);
        return;
    }
    RegisterChartClass(WindowProc);
    const int pixelsPerInch = ScreenPixelsPerInch();
    // This is the client area wanted: at 144 pixels per inch, 800 by 520 becomes 1200 by 780. The
    // next call widens it by the borders and caption, moving left and top below zero, hence the
    // subtractions for the window's size.
    RECT frame{0, 0, MulDiv(kWidthAt96Dpi, pixelsPerInch, 96), MulDiv(kHeightAt96Dpi, pixelsPerInch, 96)};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The result is not needed, because WM_NCCREATE stores the handle in window_ through the
    // `this` passed last.
    CreateWindowExW(0, kWindowClass, L"Vitrolux - Chart", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, owner_, nullptr, GetModuleHandleW(nullptr),
                    this);
    if (!window_) throw Error(L"CreateWindowExW failed for the chart window: " + SystemErrorText(GetLastError()));
    AppendSystemMenuCommands(window_, {{kSavePngCommand, L"Save as PNG..."}});
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void ChartWindow::Redraw() {
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

// Draws the chart at the current client size and lends the canvas to `use` for the length of the
// call. With an empty client area, as when minimized, neither the paint event nor `use` runs.
template <class Use>
void ChartWindow::WithPicture(Use use) {
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0) return;
    const int pixelsPerInch = ScreenPixelsPerInch();
    const DibCanvas canvas(size);
    const MessageFont font(pixelsPerInch);
    SelectObject(canvas.Dc(), font.Handle());
    // The scale is 1.0 at 96 pixels per inch and 1.5 at 144.
    events_.paint(canvas.Dc(), size, pixelsPerInch / 96.0);
    use(canvas);
}

void ChartWindow::Paint() {
    PAINTSTRUCT paint{};
    // Needed even when there is nothing to draw: it validates the update region, without which
    // WM_PAINT would keep coming.
    HDC screen = BeginPaint(window_, &paint);
    WithPicture([&](const DibCanvas& canvas) {
        BitBlt(screen, 0, 0, canvas.Size().cx, canvas.Size().cy, canvas.Dc(), 0, 0, SRCCOPY);
    });
    EndPaint(window_, &paint);
}

LRESULT CALLBACK ChartWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* chart = static_cast<ChartWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Stored before CreateWindowExW returns, so messages sent during creation already find
        // window_ set.
        chart->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chart));
    }
    auto* chart = reinterpret_cast<ChartWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE, when no object is attached yet.
    if (chart == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message of the window. Both links are cut, so that the destructor does not
        // destroy it twice and Show makes a new one.
        chart->window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A C++ exception must not travel through the system code that calls this procedure.
    try {
        return chart->HandleMessage(message, wParam, lParam);
    } catch (...) {
        Application->HandleException(std::current_exception());
        return 0;
    }
}

LRESULT ChartWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased; the full-size copy in Paint covers it, and erasing
            // first would flicker.
            return 1;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                // WM_NCDESTROY runs inside this call and sets window_ to null, so the handler
                // returns without reaching DefWindowProcW below.
                DestroyWindow(window_);
                return 0;
            }
            // A negative key state means the key is held down.
            if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
                WithPicture([&](const DibCanvas& canvas) {
                    CopyPictureToClipboard(window_, canvas.Size(), canvas.Pixels());
                });
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // The mask drops the system's own low bits: 0x0102 still matches 0x0100.
            if ((wParam & 0xFFF0) == kSavePngCommand) {
                events_.savePng();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace platform
