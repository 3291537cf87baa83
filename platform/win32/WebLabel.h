#pragma once
#include <string>

#include "platform/Shell.h"
#include "platform/win32/Label.h"

namespace platform {

// A link label: draws with its font, or with the hover font while the pointer is over it, shows the hand cursor
// and opens its URL through the shell when the left button goes down on it.
class TsWebLabel : public TLabel {
public:
    TsWebLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout, const FontSpec& hoverFont,
               std::wstring url, int showMode);

    bool Hovered() const { return hovered_; }
    void SetShell(Shell& shell) { shell_ = &shell; }

protected:
    const Font& ActiveFont() const override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetHovered(bool hovered);

    Font hoverFont_;
    std::wstring url_;
    int showMode_;
    bool hovered_ = false;
    Shell* shell_;
};

}  // namespace platform
