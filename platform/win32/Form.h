#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Opacity.h"
#include "platform/win32/Control.h"
#include "platform/win32/DialogFocus.h"
#include "platform/win32/Font.h"
#include "platform/win32/HintWindow.h"
#include "platform/win32/LayeredWindowApi.h"
#include "platform/win32/Window.h"

namespace platform {

struct FormArgs;
class TApplication;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window built from its stored design (see DesignReader.h), with the controls the design lists and
// the event handlers it binds by name.
class TForm : public Window {
public:
    ~TForm() override;

    // Builds the window and its controls from the design resource, then runs the creation handler. Called by
    // TApplication::CreateForm, with the application that owns the form.
    void Create(TApplication& application);
    TApplication& Application() const { return *application_; }

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    // A command the program added to the system menu; true when it was one of the program's.
    std::function<bool(UINT command)> OnSystemCommand;
    // Windows asks whether the session may end; the form lets it once this returns. Windows may end the process
    // as soon as the form has handled WM_ENDSESSION, the next message it sends.
    std::function<void()> OnQueryEndSession;

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    BYTE AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(BYTE value);
    void Close();

    void AddHint(HWND control, std::wstring hint) { hints_.Add(control, std::move(hint)); }
    void PrepareHints() { hints_.Prepare(); }
    HWND HintWindow() const { return hints_.Handle(); }

    // The font of the controls that take their parent's.
    const Font& FormFont() const { return font_; }
    // Fills a window's client area with the form's colour: the form's own background, a label's behind its text.
    void FillBackground(HWND window, HDC dc) const;

    // Shows the window for the first time, centred as its design asks, in the state the show command gives.
    void ShowFirstTime(int showCommand);

    TControl* FindControl(std::string_view name) const;
    template <class T>
    T* Control(std::string_view name) const {
        return dynamic_cast<T*>(FindControl(name));
    }

    void SetLayeredWindowApi(LayeredWindowApi& api) { layeredApi_ = &api; }

    // The handler a design binds by name; an unknown name is an error in the design.
    std::function<void()> Handler(const std::string& handlerName);

protected:
    explicit TForm(std::string className);
    // Called once every control of the design exists, before the creation handler runs.
    virtual void Loaded() {}
    // Every handler name the form's design may bind.
    virtual std::function<void()> FindHandler(std::string_view handlerName) = 0;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateWindowFrom(const FormArgs& args);
    void ResizeControls();

    std::string className_;
    TApplication* application_ = nullptr;
    Font font_;
    COLORREF color_ = 0;
    bool centreOnFirstShow_ = false;
    SIZE createdSize_{};
    bool alphaBlend_ = false;
    BYTE alphaBlendValue_ = kOpaqueAlpha;
    LayeredWindowApi* layeredApi_;
    DialogFocus focus_{*this};
    THintWindow hints_{*this};
    std::vector<std::unique_ptr<TControl>> controls_;
};

}  // namespace platform
