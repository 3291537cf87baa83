/*
 * Shows the chart in a window that is made on demand and can be closed and opened again while its
 * object lives on. Painting and copying both go through WithPicture, which has the owner's `paint`
 * callback draw a fresh picture in memory and passes it on, to the screen or the clipboard. The
 * flag behind EnableCommands is kept in the object, so it holds while the window is closed.
 */
#include "ui/ChartWindow.h"

#include "platform/win32/Clipboard.h"
#include "platform/win32/DibCanvas.h"
#include "platform/win32/MessageFont.h"
#include "platform/win32/PaintScope.h"
#include "platform/win32/ScreenDpi.h"
#include "platform/win32/SystemMenu.h"

namespace {

constexpr wchar_t kWindowClass[] = L"VitroluxChart";
// The four low bits are clear because Windows uses them itself in WM_SYSCOMMAND, and the value
// lies below 0xF000, where the system's own commands begin.
constexpr UINT kSavePngCommand = 0x0100;
constexpr int kWidthAt96Dpi = 800;
constexpr int kHeightAt96Dpi = 520;

}  // namespace

ChartWindow::ChartWindow(HWND owner, Events events) : owner_(owner), events_(std::move(events)) {}

ChartWindow::~ChartWindow() { DestroyHandle(); }

void ChartWindow::Show() {
    if (Handle()) {
        ShowWindow(Handle(), SW_SHOWNORMAL);
        SetForegroundWindow(Handle());
        return;
    }
    RegisterWindowClass(kWindowClass, L"MAINICON");
    const int pixelsPerInch = platform::ScreenPixelsPerInch();
    // The size is meant for the client area: at 1.25 times the default DPI, 800 by 520 becomes
    // 1000 by 650.
    RECT frame{0, 0, MulDiv(kWidthAt96Dpi, pixelsPerInch, platform::kDefaultPixelsPerInch),
               MulDiv(kHeightAt96Dpi, pixelsPerInch, platform::kDefaultPixelsPerInch)};
    // Grows the rectangle by the borders and title bar, which makes left and top negative, so the
    // outer size is right minus left and bottom minus top.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // Placed where the system places a new window, as the chart has no place of its own yet.
    const RECT bounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + frame.right - frame.left,
                      CW_USEDEFAULT + frame.bottom - frame.top};
    CreateHandle(0, kWindowClass, L"Vitrolux - Chart", WS_OVERLAPPEDWINDOW, bounds, owner_);
    platform::AppendSystemMenuCommands(Handle(), {{kSavePngCommand, L"Save as PNG..."}});
    // A new menu knows nothing of an EnableCommands call made while the window was closed.
    platform::EnableSystemMenuCommand(Handle(), kSavePngCommand, commandsEnabled_);
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void ChartWindow::Redraw() {
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void ChartWindow::EnableCommands(bool enabled) {
    commandsEnabled_ = enabled;
    if (Handle()) platform::EnableSystemMenuCommand(Handle(), kSavePngCommand, enabled);
}

void ChartWindow::WithPicture(const std::function<void(const platform::DibCanvas&)>& use) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const SIZE size{client.right, client.bottom};
    // A minimised window has an empty client area; `use` is then not called at all.
    if (size.cx <= 0 || size.cy <= 0) return;
    const int pixelsPerInch = platform::ScreenPixelsPerInch();
    platform::DibCanvas canvas(size, L"the chart");
    const double dpiScale = static_cast<double>(pixelsPerInch) / platform::kDefaultPixelsPerInch;
    // The callback runs inside this call because the chart is measured and drawn with the font
    // selected here.
    platform::DrawWithMessageFont(canvas.Dc(), pixelsPerInch, [&] { events_.paint(canvas, dpiScale); });
    use(canvas);
}

void ChartWindow::Paint() {
    std::exception_ptr failure;
    {
        // The scope closes before the error is thrown on, so the paint is over by the time anyone
        // handles it.
        const platform::PaintScope paint(Handle());
        try {
            WithPicture([&](const platform::DibCanvas& canvas) {
                BitBlt(paint.Dc(), 0, 0, canvas.Size().cx, canvas.Size().cy, canvas.Dc(), 0, 0, SRCCOPY);
            });
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // A picture that cannot be made now will not be made at the next paint either: one box, not one a paint.
    if (failure && !paintFailureReported_) {
        // Stays set for the life of this object, so later failures to paint pass silently, even
        // after the window is reopened.
        paintFailureReported_ = true;
        std::rethrow_exception(failure);
    }
}

LRESULT ChartWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased. The picture covers the whole client area, and
            // erasing first would flicker.
            return 1;
        case WM_SIZE:
            // The whole layout follows the size, so a part of the window is never painted alone.
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                DestroyWindow(Handle());
                return 0;
            }
            // GetKeyState sets the top bit while a key is down, which makes the result negative.
            if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
                if (!commandsEnabled_) return 0;
                WithPicture([&](const platform::DibCanvas& canvas) {
                    platform::CopyPictureToClipboard(Handle(), canvas.Size(), canvas.Pixels());
                });
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            if (platform::SystemCommandOf(wParam) == kSavePngCommand) {
                // Checked here too, not left to the greyed menu item alone.
                if (commandsEnabled_) events_.savePng();
                return 0;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}
