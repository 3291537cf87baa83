#include "platform/win32/Application.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>

#include "platform/ApplicationTitle.h"
#include "platform/win32/Form.h"

namespace platform {

// Set last in the constructor and cleared last in the destructor, so it still points to the object
// while forms are being destroyed.
TApplication* Application = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A buffer that is too small yields a length equal to its size, so only a smaller result
        // is complete. A path of 300 characters fills the first 260, the buffer doubles to 520,
        // and the second call returns 300. A failed call returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

TApplication::TApplication() : title_(ApplicationTitleFromExePath(ExecutablePath())) {
    assert(Application == nullptr && "one application object at a time");
    Window::SetHandlerErrorSink([this](const std::exception_ptr& error) { HandleException(error); });
    Application = this;
}

HWND TApplication::Handle() {
    if (!window_.Handle()) {
        Window::RegisterWindowClass(kWindowClass, L"MAINICON");
        window_.CreateHandle(0, kWindowClass, title_.c_str(), WS_POPUP, RECT{}, nullptr);
    }
    return window_.Handle();
}

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

// The order matters: a window class can be unregistered only once its windows are gone, and the
// error sink stays in place until then, so errors from handlers that run during destruction are
// still handled.
TApplication::~TApplication() {
    DestroyForms();
    window_.DestroyHandle();
    UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
    Window::SetHandlerErrorSink(nullptr);
    Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    // The pointer is read before the move below empties `form`.
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::AbandonForm(const TForm* form) {
    // Cleared before the form is deleted, so that mainForm_ never dangles. The next form adopted
    // then becomes the main form.
    if (mainForm_ == form) mainForm_ = nullptr;
    std::erase_if(forms_, [form](const auto& owned) { return owned.get() == form; });
}

// Forms go in reverse order of adoption, one by one, and mainForm_ is cleared only after the last.
void TApplication::DestroyForms() {
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
}

int TApplication::Run(int showCommand) {
    if (mainForm_ == nullptr) return 0;
    mainForm_->ShowFirstTime(showCommand);
    if (OnShown) Invoke(OnShown);
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and either ends the loop. After
    // Terminate(3), wParam of the quit message is 3, which Run returns.
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DeliverMessage(msg);
    return static_cast<int>(msg.wParam);
}

void TApplication::DeliverMessage(MSG& msg) {
    if (TForm* form = FormContaining(msg.hwnd)) {
        // Made before the move reaches the control under the mouse, so that its hint sees this move too.
        if (msg.message == WM_MOUSEMOVE) Invoke([form] { form->PrepareHints(); });
        // Tab and the arrow keys move between the controls as in a dialog.
        if (IsDialogMessageW(form->Handle(), &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

TForm* TApplication::FormContaining(HWND window) const {
    for (const auto& form : forms_) {
        // The handle is tested first because a thread message has a null window, which would
        // otherwise equal the handle of a form that has no window. IsChild accepts descendants at
        // any depth.
        if (form->Handle() && (window == form->Handle() || IsChild(form->Handle(), window))) return form.get();
    }
    return nullptr;
}

void TApplication::Terminate(int exitCode) {
    // The quit message is delivered only after the messages already posted, so the flag tells
    // handlers running before then that the end was requested.
    terminated_ = true;
    PostQuitMessage(exitCode);
}

int TApplication::ShowMessageBox(const std::wstring& text, UINT flags) {
    return MessageBoxW(Handle(), text.c_str(), title_.c_str(), flags);
}

void TApplication::Invoke(const std::function<void()>& handler) noexcept {
    try {
        // An empty handler would raise std::bad_function_call and be reported as an error, hence
        // the test of OnShown before it is passed here.
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(const std::exception_ptr& error) noexcept {
    // The crash reporter takes this over for the whole run; without it an escaped error is a program fault.
    if (!OnException) std::terminate();
    // An exception thrown by OnException itself ends the program, because this function is
    // noexcept.
    OnException(error);
}

}  // namespace platform
