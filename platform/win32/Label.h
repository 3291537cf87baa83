#pragma once
#include "platform/win32/Control.h"

namespace platform {

// A transparent text label that sizes itself to its text: with word wrap it keeps its width and takes the
// height of the wrapped text, otherwise it takes the text's width and height.
class TLabel : public TControl {
public:
    TLabel(TForm& owner, const DesignObject& design, const DesignScale& scale);
    // A label made by another control, such as a memo's bound caption.
    TLabel(TForm& owner, std::string name, POINT topLeft, const std::wstring& caption, const FontSpec& font);

protected:
    TLabel(TForm& owner, const DesignObject& design, const DesignScale& scale, const wchar_t* windowClass);

    virtual const Font& ActiveFont() const { return font_; }
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AdjustSize();
    void Repaint();

private:
    void Create(const wchar_t* windowClass, const std::wstring& caption);
    void Paint();
    UINT DrawFlags() const;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Font font_;
    UINT alignment_ = DT_LEFT;
    bool wordWrap_ = false;
    bool autoSize_ = true;
};

}  // namespace platform
