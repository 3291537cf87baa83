/*
 * Builds a font from the system's message font settings, scaled to the requested resolution, and
 * lends it to drawing code.
 */
#include "platform/win32/MessageFont.h"

#include <cstddef>

#include "platform/win32/GdiSelection.h"
#include "platform/win32/LastError.h"
#include "platform/win32/ScreenDpi.h"

namespace platform {

MessageFont::MessageFont(int pixelsPerInch) {
    NONCLIENTMETRICSW metrics{};
    // The size without the field Vista added, which every version accepts.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        font = metrics.lfMessageFont;
        // The metrics are in screen pixels: a height of -12 on a 96 dpi screen becomes -18 for
        // 144.
        font.lfHeight = MulDiv(font.lfHeight, pixelsPerInch, ScreenPixelsPerInch());
    } else {
        // Only the stock font's description is copied, so font_ is the object's own to delete.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    }
    font_ = CreateFontIndirectW(&font);
    if (font_ == nullptr) throw LastError(L"CreateFontIndirectW");
}

MessageFont::~MessageFont() {
    if (font_) DeleteObject(font_);
}

void DrawWithMessageFont(HDC dc, int pixelsPerInch, const std::function<void()>& draw) {
    const MessageFont font(pixelsPerInch);
    // Declared after the font, so it is destroyed first, even when draw throws.
    const GdiSelection selection(dc, font.Handle());
    draw();
}

}  // namespace platform
