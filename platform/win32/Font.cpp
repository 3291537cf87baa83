#include "platform/win32/Font.h"

#include <utility>

namespace platform {

Font::Font(const FontSpec& spec) : spec_(spec) {
    LOGFONTW lf{};
    lf.lfHeight = spec.height;
    lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = spec.italic;
    lf.lfUnderline = spec.underline;
    lf.lfStrikeOut = spec.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, spec.name.c_str(), LF_FACESIZE);
    handle_ = CreateFontIndirectW(&lf);
}

Font::~Font() {
    if (handle_) DeleteObject(handle_);
}

Font::Font(Font&& other) noexcept : spec_(std::move(other.spec_)), handle_(std::exchange(other.handle_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    if (this != &other) {
        if (handle_) DeleteObject(handle_);
        spec_ = std::move(other.spec_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

}  // namespace platform
