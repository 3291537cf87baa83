#pragma once
#include <string>

#include "platform/Shell.h"
#include "platform/win32/Label.h"

namespace platform {

// A link label: draws with its font, or with the hover font while the pointer is over it, shows the hand cursor
// and opens its URL through the shell when the left button goes down on it. To an accessibility client it is a link
// named by its caption, described by its hint, whose value is its URL and whose default action opens it.
class TsWebLabel : public TLabel {
public:
    TsWebLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout, const FontSpec& hoverFont,
               std::wstring url, int showMode);

    bool Hovered() const { return hovered_; }
    void SetShell(Shell& shell) { shell_ = &shell; }

protected:
    const Font& ActiveFont() const override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::optional<long> AccessibleRole() const override;
    long AccessibleStateAdded() const override;
    std::optional<std::wstring> AccessibleDescription() const override;
    std::optional<std::wstring> AccessibleValue() const override { return url_; }
    std::optional<std::wstring> AccessibleDefaultAction() const override { return L"Jump"; }
    bool DoAccessibleDefaultAction() override;

private:
    void SetHovered(bool hovered);
    void Open();

    Font hoverFont_;
    std::wstring url_;
    std::wstring hint_;
    int showMode_;
    bool hovered_ = false;
    Shell* shell_;
};

}  // namespace platform
