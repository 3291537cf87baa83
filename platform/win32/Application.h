#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Window.h"

namespace platform {

class TForm;

// The application object: owns the forms, runs the message loop and hands every error that escapes an event
// handler to its error handling, which the crash reporter takes over.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Registers the common control classes the forms and dialogs are built from; called once, before any of them.
    void Initialize();
    bool MainFormOnTaskBar = false;
    bool ShowHint = true;

    // The form is stored in `ref` before it is built, so its creation handler can already reach it. An error
    // while building it (other than one in the creation handler) clears `ref` and goes on to the caller.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        AdoptForm(std::move(form));
        try {
            ref->Create(*this);
        } catch (...) {
            AbandonForm(ref);
            ref = nullptr;
            throw;
        }
    }

    // Shows the main form with the show command the program was started with, calls OnShown, then runs the
    // message loop; returns the code Terminate was given.
    int Run(int showCommand);
    void Terminate(int exitCode = 0);
    // Called once the main form is first shown, before the message loop reads anything.
    std::function<void()> OnShown;
    // True once Terminate has asked the message loop to end. Looking in the queue for the quit message instead
    // would let messages that other programs send be handled in the middle of a handler.
    bool Terminated() const { return terminated_; }
    void DestroyForms();

    // The hidden window that owns the program's dialogs and the shell's windows, made when first asked for: no
    // start needs it, and a window of its own would cost every start some milliseconds.
    HWND Handle();
    // The hidden window, or null while nothing has asked for it: for a fault, where no window may be made.
    HWND HandleIfMade() const { return window_.Handle(); }
    TForm* MainForm() const { return mainForm_; }
    const std::wstring& Title() const { return title_; }

    // A box of the window library: no caption of its own, so it carries the application title.
    int ShowMessageBox(const std::wstring& text, UINT flags);

    // Calls `handler`; an error it raises goes to HandleException and the program goes on.
    void Invoke(const std::function<void()>& handler) noexcept;
    void HandleException(const std::exception_ptr& error) noexcept;
    std::function<void(const std::exception_ptr&)> OnException;
    // Called when the system announces a change of its regional settings.
    std::function<void()> OnRegionalSettingsChange;

private:
    // The first form adopted becomes the main form, already while it is being built.
    void AdoptForm(std::unique_ptr<TForm> form);
    void AbandonForm(const TForm* form);
    void DeliverMessage(MSG& msg);
    TForm* FormContaining(HWND window) const;

    // Hidden for the whole run: it owns the shell's windows and dialogs but never shows a taskbar button.
    Window window_;
    bool terminated_ = false;
    std::wstring title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

}  // namespace platform
