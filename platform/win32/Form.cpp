#include "platform/win32/Form.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/DesignReader.h"
#include "platform/win32/SystemMenu.h"
#include "platform/win32/WindowManagerAnswer.h"

namespace platform {

// WS_CLIPCHILDREN keeps the form's background fill from painting over its controls.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

namespace {

// Where a frame of this size starts along one axis when centred on the primary screen, kept on the virtual
// screen. The virtual screen holds the primary one, whose corner is the origin, so it starts at 0 or before: only
// a frame larger than the primary screen can need it. Each question costs the start some 0.1 ms under Wine.
int CentredOnAxis(int length, int screenMetric, int virtualScreenStartMetric) {
    const int centred = (GetSystemMetrics(screenMetric) - length) / 2;
    return centred >= 0 ? centred : std::max(centred, GetSystemMetrics(virtualScreenStartMetric));
}

POINT CentredOnScreen(const RECT& frame) {
    return {CentredOnAxis(frame.right - frame.left, SM_CXSCREEN, SM_XVIRTUALSCREEN),
            CentredOnAxis(frame.bottom - frame.top, SM_CYSCREEN, SM_YVIRTUALSCREEN)};
}

SIZE SizeOf(const RECT& frame) { return {frame.right - frame.left, frame.bottom - frame.top}; }

}  // namespace

TForm::TForm(std::string className) : className_(std::move(className)), layeredApi_(&SystemLayeredWindowApi()) {}

// The window goes first, and with it the controls' windows, while every control, font and hint is still there.
TForm::~TForm() { DestroyHandle(); }

void TForm::Create(TApplication& application) {
    // Needed first, because CreateWindowFrom already reaches the application through
    // Application().
    application_ = &application;
    const DesignObject design = LoadFormDesign(className_);
    const FormArgs args = ReadForm(design, application.ShowHint);
    CreateWindowFrom(args);
    controls_ = ReadControls(*this, args, design);
    Loaded();
    if (!args.onCreate.empty()) application.Invoke(Handler(args.onCreate));
}

void TForm::CreateWindowFrom(const FormArgs& args) {
    font_ = Font(args.font);
    color_ = args.color;
    centreOnFirstShow_ = args.centreOnFirstShow;
    alphaBlend_ = args.alphaBlend;
    alphaBlendValue_ = args.alphaBlendValue;

    const std::wstring windowClass = Widen(className_);
    RegisterWindowClass(windowClass.c_str(), L"MAINICON");
    // The main window carries the program's only taskbar button; the application's own window has none.
    const bool ownsTaskbarButton = Application().MainFormOnTaskBar && Application().MainForm() == this;
    const DWORD exStyle = (alphaBlend_ ? WS_EX_LAYERED : 0) | (ownsTaskbarButton ? WS_EX_APPWINDOW : 0);
    RECT frame{0, 0, args.clientSize.cx, args.clientSize.cy};
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, exStyle);
    const POINT topLeft = centreOnFirstShow_ ? CentredOnScreen(frame) : args.topLeft;
    OffsetRect(&frame, topLeft.x - frame.left, topLeft.y - frame.top);
    createdSize_ = SizeOf(frame);
    CreateHandle(exStyle, windowClass.c_str(), args.caption.c_str(), kFormStyle, frame,
                 ownsTaskbarButton ? nullptr : Application().Handle());
    // A layered window shows nothing until its attributes are set once.
    if (alphaBlend_) layeredApi_->SetAlpha(Handle(), alphaBlendValue_);
}

std::function<void()> TForm::Handler(const std::string& handlerName) {
    std::function<void()> handler = FindHandler(handlerName);
    if (!handler) throw Error(L"The form design names an unknown handler " + Widen(handlerName) + L".");
    return handler;
}

// Null when no control has the name; the first in design order wins if several do.
TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

// Asks the window itself, so changes the user made by mouse or keyboard count as well.
TWindowState TForm::WindowState() const {
    if (IsZoomed(Handle())) return TWindowState::wsMaximized;
    if (IsIconic(Handle())) return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    // A hidden window is left alone, since ShowWindow with these states would make it appear.
    if (state == WindowState() || !IsWindowVisible(Handle())) return;
    if (state == TWindowState::wsMinimized) {
        ShowWindow(Handle(), SW_SHOWMINIMIZED);
    } else {
        ShowMaximizedOrNormal(Handle(), state == TWindowState::wsMaximized);
    }
}

// The value the window already has makes no system call, and so takes next to no time.
void TForm::SetAlphaBlendValue(BYTE value) {
    if (value == alphaBlendValue_) return;
    // Kept even when there is no window or no blending, so AlphaBlendValue() reports the last
    // value set.
    alphaBlendValue_ = value;
    if (Handle() && alphaBlend_) layeredApi_->SetAlpha(Handle(), value);
}

std::wstring TForm::Caption() const {
    // The extra character holds the terminator GetWindowTextW writes. The length asked for can be
    // larger than the text, so the string is cut to the count really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void TForm::SetCaption(const std::wstring& caption) { SetWindowTextW(Handle(), caption.c_str()); }

// Closing the main form ends the application; any other form is only hidden, and its window and
// controls stay alive.
void TForm::Close() {
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else {
        ShowWindow(Handle(), SW_HIDE);
    }
}

void TForm::ShowFirstTime(int showCommand) {
    // Made in the centre already; centred again only should its size have changed since.
    if (centreOnFirstShow_) {
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        const SIZE size = SizeOf(frame);
        if (size.cx != createdSize_.cx || size.cy != createdSize_.cy) {
            const POINT centred = CentredOnScreen(frame);
            SetWindowPos(Handle(), nullptr, centred.x, centred.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const bool known = showCommand == SW_SHOWMAXIMIZED || showCommand == SW_SHOWMINNOACTIVE;
    ShowWindow(Handle(), known ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void TForm::FillBackground(HWND window, HDC dc) const {
    RECT client{};
    GetClientRect(window, &client);
    // The stock DC brush takes its colour from the device context, so no brush has to be made or
    // deleted for each fill.
    SetDCBrushColor(dc, color_);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TForm::ResizeControls() {
    RECT client{};
    GetClientRect(Handle(), &client);
    for (const auto& control : controls_) control->ParentResized(client.right, client.bottom);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // A control's notification goes to the control's object.
            if (Window* control = lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr) {
                control->HandleCommand(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) ResizeControls();
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_SYSCOMMAND:
            if (OnSystemCommand && OnSystemCommand(SystemCommandOf(wParam))) return 0;
            break;
        case WM_QUERYENDSESSION:
            if (OnQueryEndSession) OnQueryEndSession();
            break;
        case WM_ERASEBKGND:
            FillBackground(Handle(), reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_ACTIVATE:
        case WM_SETFOCUS:
            focus_.Follow(message, wParam);
            return 0;
        case WM_SETTINGCHANGE:
            if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0 &&
                Application().OnRegionalSettingsChange) {
                Application().OnRegionalSettingsChange();
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace platform
