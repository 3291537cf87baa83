#include "platform/win32/Button.h"

#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace platform {

TButton::TButton(TForm& owner, const DesignObject& design, const DesignScale& scale) : TControl(owner, design, scale) {
    const FontSpec parentFont = owner.FontSpecification();
    font_ = Font(design.BoolOr("ParentFont", true) ? parentFont : DesignFont(design, "Font", parentFont, scale));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON |
                        (design.BoolOr("WordWrap", false) ? BS_MULTILINE : 0);
    const std::wstring caption = design.TextOr("Caption", L"");
    Attach(CreateWindowExW(0, L"Button", caption.c_str(), style, designBounds_.left, designBounds_.top,
                           designBounds_.right - designBounds_.left, designBounds_.bottom - designBounds_.top,
                           owner.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    const std::string onClick = design.IdentifierOr("OnClick", "");
    if (!onClick.empty()) OnClick = owner.Handler(onClick);
    FinishCreate(&design);
}

void TButton::HandleCommand(WORD notification) {
    if (notification == BN_CLICKED && OnClick) Application->Invoke(OnClick);
}

}  // namespace platform
