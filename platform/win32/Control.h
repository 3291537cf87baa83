#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/Font.h"
#include "platform/win32/Window.h"

namespace platform {

class TForm;

enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// What every child control is made from, in pixels of this screen.
struct CreateArgs {
    std::string name;
    std::wstring text;
    RECT bounds{};
    std::optional<FontSpec> font;  // none: the form's font
    unsigned anchors = akLeft | akTop;
    bool enabled = true;
    std::wstring hint;  // empty: no hint
};

// A child control of a form. It owns its window and the font the window uses; the form owns the control.
class TControl : public Window {
public:
    ~TControl() override;

    const std::string& Name() const { return name_; }
    TForm& Owner() const { return owner_; }

    std::wstring Caption() const;
    void SetCaption(std::wstring_view caption);
    void SetEnabled(bool enabled);
    RECT BoundsRect() const;
    // Moves the control; a place it already has makes no system call.
    void SetBounds(const RECT& bounds);

    // Keeps the anchored edges at their distances from the parent's edges.
    void ParentResized(int clientWidth, int clientHeight);
    // Called once every control of the design exists: a control's windows that the design does not list, such as
    // a memo's caption, are made here, below all of the design's.
    virtual void DesignLoaded() {}

protected:
    TControl(TForm& owner, const CreateArgs& args);
    // The one routine that makes a child control's window: chooses its font, makes the window on the form with
    // `style` added to WS_CHILD | WS_VISIBLE, binds it to this object, and gives it its enabled state and hint.
    void CreateControl(const wchar_t* windowClass, DWORD style, DWORD exStyle, const CreateArgs& args);
    // The same in two steps, for a control that works out its place from its font first: the window is made at
    // `bounds`, and the anchors keep the distances of args.bounds, as if it had been made there and then moved.
    void ChooseFont(const CreateArgs& args);
    void CreateControlWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, const CreateArgs& args,
                             const RECT& bounds);

    const Font& ControlFont() const { return *font_; }
    unsigned Anchors() const { return anchors_; }

private:
    TForm& owner_;
    std::string name_;
    unsigned anchors_;
    Font ownFont_;
    const Font* font_ = nullptr;
    // Distances of the created right and bottom edges from the parent's, kept for right/bottom anchors.
    int rightGap_ = 0;
    int bottomGap_ = 0;
};

}  // namespace platform
