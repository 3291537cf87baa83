/*
 * Pairs a memory device context with a 32-bit bitmap, so that GDI drawing and direct pixel access
 * work on the same memory.
 */
#include "platform/win32/DibCanvas.h"

#include <string>

#include "platform/Error.h"
#include "platform/win32/LastError.h"

namespace platform {

DibCanvas::DibCanvas(SIZE size, std::wstring_view picture) : size_(size) {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
    if (!dc_ || !bitmap_) {
        // Read before the deletes, which may change it; a throwing constructor never reaches the
        // destructor, so both handles are released here.
        const DWORD error = GetLastError();
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
        throw Error(L"Cannot make a picture of " + std::wstring(picture) + L": " + SystemErrorText(error));
    }
    previous_ = SelectObject(dc_, bitmap_);
}

DibCanvas::~DibCanvas() {
    // GDI does not delete a bitmap that is still selected.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

const std::uint32_t* DibCanvas::Pixels() const {
    GdiFlush();
    return pixels_;
}

std::uint32_t* DibCanvas::Pixels() {
    GdiFlush();
    return pixels_;
}

}  // namespace platform
