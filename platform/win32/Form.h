#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FormDesign.h"
#include "platform/win32/Control.h"
#include "platform/win32/Font.h"
#include "platform/win32/LayeredWindowApi.h"

namespace platform {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window built from its stored design: the design is the RCDATA resource named after the form's
// class in upper case. Controls are created from the design and event handlers bound by the names it stores.
class TForm {
public:
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Builds the window from the design resource, then runs the creation handler.
    void Create();

    HWND Handle() const { return handle_; }

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    BYTE AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(BYTE value);
    void Close();

    bool ShowHint() const { return showHint_; }
    void AddHint(HWND control, const std::wstring& hint);
    // The hint window is made when the mouse first moves over the form, not with the form: it is the costliest
    // window a start would create, and many runs never show a hint.
    void PrepareHints();
    HWND HintWindow() const { return hintWindow_; }

    const FontSpec& FontSpecification() const { return font_; }
    COLORREF Color() const { return color_; }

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

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Build(const DesignObject& design);
    void CreateWindowFromDesign(const DesignObject& design);
    void CreateControls(const DesignObject& design);
    void ApplyTabOrder();
    void ResizeControls();
    void FocusFirstControl();
    void RegisterHint(HWND control, const std::wstring& hint);

    std::string className_;
    HWND handle_ = nullptr;
    HWND hintWindow_ = nullptr;
    std::vector<std::pair<HWND, std::wstring>> hints_;
    HWND lastFocus_ = nullptr;
    DesignScale scale_;
    FontSpec font_;
    COLORREF color_ = 0;
    bool showHint_ = false;
    bool centreOnFirstShow_ = false;
    bool alphaBlend_ = false;
    BYTE alphaBlendValue_ = 255;
    LayeredWindowApi* layeredApi_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

}  // namespace platform
