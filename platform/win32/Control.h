#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/FormDesign.h"
#include "platform/win32/Font.h"

namespace platform {

class TForm;

enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// Turns a stored design's pixels at its PixelsPerInch into pixels on this screen.
struct DesignScale {
    int screenPixelsPerInch = 96;
    int designPixelsPerInch = 96;
    int operator()(int value) const { return MulDiv(value, screenPixelsPerInch, designPixelsPerInch); }
};

// Resolves the colour names a design may store (clNavy, clBtnFace, ...).
COLORREF DesignColor(std::string_view name);
// Reads "<prefix>.Name/Height/Color/Style" over the given defaults, scaled for this screen.
FontSpec DesignFont(const DesignObject& design, std::string_view prefix, FontSpec defaults, const DesignScale& scale);

// A child control of a form, built from its stored design. It owns its window; the form owns the control.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    HWND Handle() const { return handle_; }
    TForm& Owner() const { return owner_; }

    std::wstring Caption() const;
    void SetCaption(std::wstring_view caption);
    void SetEnabled(bool enabled);
    RECT BoundsRect() const;

    int TabOrder() const { return tabOrder_; }

    // Keeps the anchored edges at their distances from the parent's edges.
    void ParentResized(int clientWidth, int clientHeight);

    // The control found from the window handle of a control this layer created.
    static TControl* FromHandle(HWND window);
    virtual void HandleCommand(WORD /*notification*/) {}

protected:
    TControl(TForm& owner, const DesignObject& design, const DesignScale& scale);
    // A control that another control makes for itself, with no design of its own.
    TControl(TForm& owner, std::string name, RECT bounds);
    void Attach(HWND window);
    // Called once the window exists: the anchors, and the stored enabled state and hint when there is a design.
    void FinishCreate(const DesignObject* design);
    void SetBounds(RECT bounds);

    unsigned Anchors() const { return anchors_; }
    RECT designBounds_{};

private:
    TForm& owner_;
    std::string name_;
    HWND handle_ = nullptr;
    unsigned anchors_ = akLeft | akTop;
    int tabOrder_ = -1;
    // Distances of the stored right and bottom edges from the parent's, kept for right/bottom anchors.
    int rightGap_ = 0;
    int bottomGap_ = 0;
};

}  // namespace platform
