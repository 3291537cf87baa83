#pragma once
#include <windows.h>

#include <string>

namespace platform {

// A font as a design stores it: face, height in pixels (negative: character height), colour and style.
struct FontSpec {
    std::wstring name = L"Tahoma";
    int height = -11;
    COLORREF color = 0;  // resolved from system colours when the design names one
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Owns one GDI font made from a FontSpec; empty when default-constructed.
class Font {
public:
    Font() = default;
    explicit Font(const FontSpec& font);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    HFONT Handle() const { return handle_; }
    COLORREF Color() const { return color_; }

private:
    COLORREF color_ = 0;
    HFONT handle_ = nullptr;
};

}  // namespace platform
