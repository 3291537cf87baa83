#pragma once
#include <windows.h>

#include <exception>
#include <functional>

namespace platform {

// A C++ object bound to the one window it owns. A window of this layer's own classes is bound at WM_NCCREATE;
// a system control ("Button", "Edit", the tooltip) right after it is made, by a procedure put in front of the
// control's own. Either way its messages reach HandleMessage, an error a handler raises goes to the handler-error
// sink, and what no handler takes ends in Default. The binding ends at WM_NCDESTROY, or before the window is
// destroyed by DestroyHandle: no message reaches an object that has gone.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return handle_; }

    // Registers a class of this layer's own once; its windows bind at WM_NCCREATE to the object being made.
    static void RegisterWindowClass(const wchar_t* name, const wchar_t* iconName);
    // Makes the window and binds it to this object. Throws SystemCallError when the system cannot make it.
    void CreateHandle(DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, const RECT& bounds,
                      HWND parent);
    // Destroys the window, unbound first. A class whose window uses its members calls this in its own destructor.
    void DestroyHandle();

    // The object bound to a window this layer made (kept in GWLP_USERDATA); nullptr once the window is unbound.
    static Window* FromHandle(HWND window);
    // A WM_COMMAND notification from this window that reached its parent.
    virtual void HandleCommand(WORD /*notification*/) {}

    // Where an error a handler raises goes, for every window: set by whoever runs the message loop, for as long as
    // it does, and cleared with an empty function. With no sink set, such an error ends the program.
    static void SetHandlerErrorSink(std::function<void(const std::exception_ptr&)> sink);
    static void ReportHandlerError(const std::exception_ptr& error) noexcept;

protected:
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return Default(message, wParam, lParam);
    }
    // The system's handling of a message: the class's own procedure, or the default window procedure.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();

    HWND handle_ = nullptr;
    // A system control's own procedure, which this layer's is in front of; null for this layer's classes.
    WNDPROC controlProcedure_ = nullptr;
};

}  // namespace platform
