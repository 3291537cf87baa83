#pragma once
#include <windows.h>

#include <functional>

namespace platform {

// The system's message font, at `pixelsPerInch` (the screen's, or 96 for a picture made at 96 dpi). Throws
// SystemCallError when the system cannot make it.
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

// Runs `draw` with the message font at `pixelsPerInch` selected into `dc`; the font is taken out of `dc` again
// before it is deleted.
void DrawWithMessageFont(HDC dc, int pixelsPerInch, const std::function<void()>& draw);

}  // namespace platform
