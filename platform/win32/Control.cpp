#include "platform/win32/Control.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Form.h"
#include "platform/win32/LastError.h"

namespace platform {

namespace {

unsigned AnchorsFrom(const DesignObject& design) {
    const DesignSet* set = design.Get<DesignSet>("Anchors");
    if (set == nullptr) return akLeft | akTop;
    unsigned anchors = 0;
    for (const std::string& member : set->members) {
        if (member == "akLeft") anchors |= akLeft;
        else if (member == "akTop") anchors |= akTop;
        else if (member == "akRight") anchors |= akRight;
        else if (member == "akBottom") anchors |= akBottom;
        else throw Error(L"Unknown anchor in the form design: " + Widen(member));
    }
    return anchors;
}

}  // namespace

COLORREF DesignColor(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        int systemColor;  // -1: a fixed colour
        COLORREF fixed;
    } kColors[] = {
        {"clBtnFace", COLOR_BTNFACE, 0},       {"clWindowText", COLOR_WINDOWTEXT, 0},
        {"clWindow", COLOR_WINDOW, 0},         {"clBtnText", COLOR_BTNTEXT, 0},
        {"clNavy", -1, RGB(0, 0, 128)},        {"clBlack", -1, RGB(0, 0, 0)},
        {"clWhite", -1, RGB(255, 255, 255)},   {"clBlue", -1, RGB(0, 0, 255)},
    };
    for (const auto& color : kColors) {
        if (color.name == name) return color.systemColor < 0 ? color.fixed : GetSysColor(color.systemColor);
    }
    throw Error(L"Unknown colour in the form design: " + Widen(name));
}

FontSpec DesignFont(const DesignObject& design, std::string_view prefix, FontSpec defaults,
                    const DesignScale& scale) {
    const std::string p(prefix);
    FontSpec font = std::move(defaults);
    font.name = design.TextOr(p + ".Name", font.name);
    if (const int* height = design.Get<int>(p + ".Height")) font.height = scale(*height);
    if (const DesignIdentifier* color = design.Get<DesignIdentifier>(p + ".Color")) font.color = DesignColor(color->name);
    if (const DesignSet* style = design.Get<DesignSet>(p + ".Style")) {
        const auto has = [&](std::string_view s) {
            return std::find(style->members.begin(), style->members.end(), s) != style->members.end();
        };
        font.bold = has("fsBold");
        font.italic = has("fsItalic");
        font.underline = has("fsUnderline");
        font.strikeOut = has("fsStrikeOut");
    }
    return font;
}

TControl::TControl(TForm& owner, const DesignObject& design, const DesignScale& scale)
    : owner_(owner), name_(design.name), anchors_(AnchorsFrom(design)),
      tabOrder_(design.IntOr("TabOrder", -1)) {
    const int left = scale(design.IntOr("Left", 0));
    const int top = scale(design.IntOr("Top", 0));
    designBounds_ = {left, top, left + scale(design.IntOr("Width", 0)), top + scale(design.IntOr("Height", 0))};
}

TControl::TControl(TForm& owner, std::string name, RECT bounds)
    : owner_(owner), name_(std::move(name)) {
    designBounds_ = bounds;
}

TControl::~TControl() {
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

void TControl::Attach(HWND window) {
    if (window == nullptr) throw LastError(L"CreateWindowExW");
    handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TControl* TControl::FromHandle(HWND window) {
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TControl::FinishCreate(const DesignObject* designOrNull) {
    RECT client{};
    GetClientRect(GetParent(handle_), &client);
    rightGap_ = client.right - designBounds_.right;
    bottomGap_ = client.bottom - designBounds_.bottom;
    if (designOrNull == nullptr) return;
    const DesignObject& design = *designOrNull;
    EnableWindow(handle_, design.BoolOr("Enabled", true));
    const std::wstring hint = design.TextOr("Hint", L"");
    const bool showHint = design.BoolOr("ParentShowHint", true) ? owner_.ShowHint() : design.BoolOr("ShowHint", false);
    if (showHint && !hint.empty()) owner_.AddHint(handle_, hint);
}

std::wstring TControl::Caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TControl::SetCaption(std::wstring_view caption) { SetWindowTextW(handle_, std::wstring(caption).c_str()); }

void TControl::SetEnabled(bool enabled) { EnableWindow(handle_, enabled ? TRUE : FALSE); }

RECT TControl::BoundsRect() const {
    if (!handle_) return designBounds_;
    RECT bounds{};
    GetWindowRect(handle_, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void TControl::SetBounds(RECT bounds) {
    SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::ParentResized(int clientWidth, int clientHeight) {
    RECT bounds = BoundsRect();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (anchors_ & akRight) {
        bounds.right = clientWidth - rightGap_;
        if (!(anchors_ & akLeft)) bounds.left = bounds.right - width;
    }
    if (anchors_ & akBottom) {
        bounds.bottom = clientHeight - bottomGap_;
        if (!(anchors_ & akTop)) bounds.top = bounds.bottom - height;
    }
    SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
