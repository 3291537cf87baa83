#include "platform/win32/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/ControlFactory.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WindowManagerAnswer.h"

namespace platform {

namespace {

int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

}  // namespace

TForm::TForm(std::string className) : className_(std::move(className)), layeredApi_(&SystemLayeredWindowApi()) {}

TForm::~TForm() {
    controls_.clear();
    if (hintWindow_) DestroyWindow(hintWindow_);
    if (handle_) DestroyWindow(handle_);
}

void TForm::Create() {
    std::wstring resourceName = Widen(className_);
    CharUpperW(resourceName.data());
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, resourceName.c_str(), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) throw Error(L"The design of the window " + resourceName + L" is missing from the program.");
    const DesignObject design =
        ParseFormDesign(std::string_view(static_cast<const char*>(data), SizeofResource(module, resource)));
    if (design.className != className_) {
        throw Error(L"The design describes " + Widen(design.className) + L", not " + Widen(className_) + L".");
    }
    Build(design);
}

void TForm::Build(const DesignObject& design) {
    scale_ = {design.BoolOr("Scaled", true) ? ScreenPixelsPerInch() : 96, design.IntOr("PixelsPerInch", 96)};
    font_ = DesignFont(design, "Font", FontSpec{L"Tahoma", -11, GetSysColor(COLOR_WINDOWTEXT)}, scale_);
    color_ = DesignColor(design.IdentifierOr("Color", "clBtnFace"));
    showHint_ = design.BoolOr("ShowHint", false) && Application->ShowHint;
    alphaBlend_ = design.BoolOr("AlphaBlend", false);
    alphaBlendValue_ = static_cast<BYTE>(design.IntOr("AlphaBlendValue", 255));
    const std::string position = design.IdentifierOr("Position", "poDesigned");
    centreOnFirstShow_ = position == "poMainFormCenter" || position == "poScreenCenter";

    CreateWindowFromDesign(design);
    CreateControls(design);
    ApplyTabOrder();
    Loaded();

    const std::string onCreate = design.IdentifierOr("OnCreate", "");
    if (!onCreate.empty()) Application->Invoke(Handler(onCreate));
}

void TForm::CreateWindowFromDesign(const DesignObject& design) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring windowClass = Widen(className_);
    WNDCLASSEXW wc{};
    if (!GetClassInfoExW(instance, windowClass.c_str(), &wc)) {
        wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconW(instance, L"MAINICON");
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = windowClass.c_str();
        if (!RegisterClassExW(&wc)) throw LastError(L"RegisterClassExW");
    }

    // The main window carries the program's only taskbar button; the application's own window has none.
    const bool ownsTaskbarButton = Application->MainFormOnTaskBar && Application->MainForm() == this;
    const DWORD exStyle = (alphaBlend_ ? WS_EX_LAYERED : 0) | (ownsTaskbarButton ? WS_EX_APPWINDOW : 0);
    RECT frame{0, 0, scale_(design.IntOr("ClientWidth", 0)), scale_(design.IntOr("ClientHeight", 0))};
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, exStyle);

    const std::wstring caption = design.TextOr("Caption", L"");
    CreateWindowExW(exStyle, windowClass.c_str(), caption.c_str(), kFormStyle, scale_(design.IntOr("Left", 0)),
                    scale_(design.IntOr("Top", 0)), frame.right - frame.left, frame.bottom - frame.top,
                    ownsTaskbarButton ? nullptr : Application->Handle(), nullptr, instance, this);
    if (handle_ == nullptr) throw LastError(L"CreateWindowExW");
    // A layered window shows nothing until its attributes are set once.
    if (alphaBlend_) layeredApi_->SetAlpha(handle_, alphaBlendValue_);
}

void TForm::CreateControls(const DesignObject& design) {
    for (const DesignObject& child : design.children) controls_.push_back(CreateControl(*this, child, scale_));
}

void TForm::ApplyTabOrder() {
    std::vector<TControl*> tabbed;
    for (const auto& control : controls_) {
        if (control->TabOrder() >= 0) tabbed.push_back(control.get());
    }
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    HWND previous = HWND_TOP;
    for (TControl* control : tabbed) {
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

std::function<void()> TForm::Handler(const std::string& handlerName) {
    std::function<void()> handler = FindHandler(handlerName);
    if (!handler) throw Error(L"The form design names an unknown handler " + Widen(handlerName) + L".");
    return handler;
}

TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

TWindowState TForm::WindowState() const {
    if (IsZoomed(handle_)) return TWindowState::wsMaximized;
    if (IsIconic(handle_)) return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    if (state == WindowState() || !IsWindowVisible(handle_)) return;
    static constexpr int kShowCommands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(handle_, kShowCommands[static_cast<int>(state)]);
    if (state != TWindowState::wsMinimized) AwaitWindowManagerAnswer(handle_, state == TWindowState::wsMaximized);
}

void TForm::SetAlphaBlendValue(BYTE value) {
    if (value == alphaBlendValue_) return;
    alphaBlendValue_ = value;
    if (handle_ && alphaBlend_) layeredApi_->SetAlpha(handle_, value);
}

void TForm::Close() {
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else {
        ShowWindow(handle_, SW_HIDE);
    }
}

void TForm::AddHint(HWND control, const std::wstring& hint) {
    hints_.emplace_back(control, hint);
    if (hintWindow_) RegisterHint(control, hint);
}

void TForm::PrepareHints() {
    if (hintWindow_ || hints_.empty()) return;
    hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (hintWindow_ == nullptr) return;
    // A maximum width lets a hint break at its own line breaks.
    SendMessageW(hintWindow_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (const auto& [control, hint] : hints_) RegisterHint(control, hint);
}

void TForm::RegisterHint(HWND control, const std::wstring& hint) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // the size Windows XP's common controls accept
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = handle_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm::ShowFirstTime(int showCommand) {
    if (centreOnFirstShow_) {
        RECT frame{};
        GetWindowRect(handle_, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const int left = std::max<int>((GetSystemMetrics(SM_CXSCREEN) - width) / 2, GetSystemMetrics(SM_XVIRTUALSCREEN));
        const int top = std::max<int>((GetSystemMetrics(SM_CYSCREEN) - height) / 2, GetSystemMetrics(SM_YVIRTUALSCREEN));
        SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    switch (showCommand) {
        case SW_SHOWMAXIMIZED: ShowWindow(handle_, SW_SHOWMAXIMIZED); break;
        case SW_SHOWMINNOACTIVE: ShowWindow(handle_, SW_SHOWMINNOACTIVE); break;
        default: ShowWindow(handle_, SW_SHOWNORMAL); break;
    }
    UpdateWindow(handle_);
}

void TForm::ResizeControls() {
    RECT client{};
    GetClientRect(handle_, &client);
    for (const auto& control : controls_) control->ParentResized(client.right, client.bottom);
}

void TForm::FocusFirstControl() {
    HWND target = (lastFocus_ && IsChild(handle_, lastFocus_)) ? lastFocus_ : GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (target) SetFocus(target);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        form->handle_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        Application->HandleException(std::current_exception());
        return 0;
    }
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0) {
                if (TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                    control->HandleCommand(HIWORD(wParam));
                    return 0;
                }
            }
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) ResizeControls();
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(handle_, &client);
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetDCBrushColor(dc, color_);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            return 1;
        }
        case WM_ACTIVATE:
            // Focus goes back to the control that had it, as in a dialog.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
            } else {
                FocusFirstControl();
            }
            return 0;
        case WM_SETFOCUS:
            FocusFirstControl();
            return 0;
        case WM_SETTINGCHANGE:
            if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0 &&
                Application->OnRegionalSettingsChange) {
                Application->OnRegionalSettingsChange();
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace platform
