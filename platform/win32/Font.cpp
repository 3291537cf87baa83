/*
 * Makes a GDI font from a FontSpec and deletes it with its owner. A move leaves the source's
 * handle null, so one Font alone deletes it.
 */
#include "platform/win32/Font.h"

#include <utility>

#include "platform/win32/LastError.h"

namespace platform {

Font::Font(const FontSpec& font) : color_(font.color) {
    LOGFONTW lf{};
    lf.lfHeight = font.height;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // Cuts a longer face name to 31 characters and a terminator.
    lstrcpynW(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
    handle_ = CreateFontIndirectW(&lf);
    if (handle_ == nullptr) throw LastError(L"CreateFontIndirectW");
}

Font::~Font() {
    if (handle_) DeleteObject(handle_);
}

Font::Font(Font&& other) noexcept : color_(other.color_), handle_(std::exchange(other.handle_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    // On self-assignment the delete would destroy the very font that is to be kept.
    if (this != &other) {
        if (handle_) DeleteObject(handle_);
        color_ = other.color_;
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

}  // namespace platform
