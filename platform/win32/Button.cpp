/*
 * Makes a system push button that the Tab key can reach and turns its BN_CLICKED notification into
 * OnClick, when set.
 */
#include "platform/win32/Button.h"

namespace platform {

TButton::TButton(TForm& owner, const CreateArgs& args, bool wordWrap) : TControl(owner, args) {
    CreateControl(L"Button", WS_TABSTOP | BS_PUSHBUTTON | (wordWrap ? BS_MULTILINE : 0), 0, args);
}

void TButton::HandleCommand(WORD notification) {
    if (notification == BN_CLICKED && OnClick) OnClick();
}

}  // namespace platform
