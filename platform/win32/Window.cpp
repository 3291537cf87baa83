#include "platform/win32/Window.h"

#include <cassert>
#include <exception>
#include <utility>

#include "platform/win32/LastError.h"

namespace platform {

namespace {

std::function<void(const std::exception_ptr&)> handlerErrorSink;

// Every message this layer leaves alone ends here: in a system control's own procedure, or the default one.
LRESULT PassOn(HWND window, WNDPROC controlProcedure, UINT message, WPARAM wParam, LPARAM lParam) {
    return controlProcedure ? CallWindowProcW(controlProcedure, window, message, wParam, lParam)
                            : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Window::~Window() { DestroyHandle(); }

void Window::RegisterWindowClass(const wchar_t* name, const wchar_t* iconName) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, name, &wc)) return;
    wc = {};
    wc.cbSize = sizeof wc;
    // Double-clicks arrive as their own message, so a link opens once per double-click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hIcon = iconName ? LoadIconW(instance, iconName) : nullptr;
    // The same icon serves the title bar, drawn there at the small size: without one, registering the class
    // makes a small copy from the resource, which costs the start some 1.7 ms under Wine.
    wc.hIconSm = wc.hIcon;
    // The system's arrow is shared and never destroyed: asked for once rather than once a class, some 0.1 ms each.
    static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    wc.hCursor = arrow;
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc)) throw LastError(L"RegisterClassExW");
}

void Window::CreateHandle(DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                          const RECT& bounds, HWND parent) {
    assert(handle_ == nullptr && "a window object owns one window");
    HWND window = CreateWindowExW(exStyle, windowClass, text, style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) throw LastError(L"CreateWindowExW");
    if (handle_ == window) return;  // one of this layer's classes: bound at WM_NCCREATE
    Attach(window);
    // Put in front of the control's own procedure by hand: SetWindowSubclass keeps its chain in a window
    // property, which the control's every message then reads, a round trip through the server under Wine (some
    // 0.14 ms a message, 2 ms of the first paint alone).
    const LONG_PTR own = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure));
    if (own == 0) throw LastError(L"SetWindowLongPtrW");
    controlProcedure_ = reinterpret_cast<WNDPROC>(own);
}

void Window::DestroyHandle() {
    if (handle_ == nullptr) return;
    HWND window = handle_;
    // Unbound first, the object sees none of the messages that DestroyWindow sends.
    Detach();
    DestroyWindow(window);
}

void Window::SetHandlerErrorSink(std::function<void(const std::exception_ptr&)> sink) {
    handlerErrorSink = std::move(sink);
}

void Window::ReportHandlerError(const std::exception_ptr& error) noexcept {
    if (!handlerErrorSink) std::terminate();
    handlerErrorSink(error);
}

Window* Window::FromHandle(HWND window) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return PassOn(handle_, controlProcedure_, message, wParam, lParam);
}

void Window::Attach(HWND window) {
    handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::Detach() {
    // Taken out of the chain only while it is in front: a procedure put in front of it since still calls it.
    if (controlProcedure_ &&
        GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ControlProcedure)) {
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProcedure_));
    }
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    handle_ = nullptr;
    controlProcedure_ = nullptr;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Null for a window made without an object, such as the application's hidden window.
        if (auto* object = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)) {
            object->Attach(window);
        }
    }
    if (Window* object = FromHandle(window)) return object->Dispatch(window, message, wParam, lParam);
    return PassOn(window, nullptr, message, wParam, lParam);
}

LRESULT CALLBACK Window::ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Window* object = FromHandle(window)) return object->Dispatch(window, message, wParam, lParam);
    // Unbound while a procedure put in front since kept this one in the chain: the control's class procedure is
    // the one it was put in front of.
    return PassOn(window, reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)), message, wParam, lParam);
}

LRESULT Window::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        const WNDPROC controlProcedure = controlProcedure_;
        Detach();
        return PassOn(window, controlProcedure, message, wParam, lParam);
    }
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (...) {
        ReportHandlerError(std::current_exception());
        return 0;
    }
}

}  // namespace platform
