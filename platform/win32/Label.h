#pragma once
#include "platform/win32/AccessibleControl.h"
#include "platform/win32/Control.h"

namespace platform {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct LabelLayout {
    TAlignment alignment = TAlignment::taLeftJustify;
    bool wordWrap = false;
    bool autoSize = true;
    // Sizes itself upwards from its bottom edge, as a caption above another control does.
    bool keepsBottomEdge = false;
};

// A transparent text label that sizes itself to its text: with word wrap it keeps its width and takes the
// height of the wrapped text, otherwise it takes the text's width and height. To an accessibility client it is
// read-only static text, as the system's static control would be.
class TLabel : public TControl, public AccessibleFacts {
public:
    TLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout);

protected:
    TLabel(TForm& owner, const CreateArgs& args, const LabelLayout& layout, const wchar_t* windowClass);

    virtual const Font& ActiveFont() const { return ControlFont(); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AdjustSize();
    void Repaint();

    std::optional<std::wstring> AccessibleName() const override { return Caption(); }
    std::optional<long> AccessibleRole() const override;
    long AccessibleStateAdded() const override;

private:
    void Paint();
    UINT DrawFlags() const;
    // `bounds` fitted to `text` in the active font, as the layout asks; unchanged when the label does not size
    // itself.
    RECT SizedToText(RECT bounds, const std::wstring& text) const;

    LabelLayout layout_;
    AccessibleControl accessible_{*this};
};

}  // namespace platform
