#pragma once
#include <windows.h>

namespace platform {

// The system's message font, at `pixelsPerInch` (the screen's, or 96 for a picture made at 96 dpi).
class MessageFont {
public:
    explicit MessageFont(int pixelsPerInch);
    ~MessageFont();
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    HFONT Handle() const { return font_; }

private:
    HFONT font_ = nullptr;
};

}  // namespace platform
