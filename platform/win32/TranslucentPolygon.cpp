/*
 * Blends a colour into a canvas in two passes: GDI paints the polygon white on a black mask as
 * large as the clipped area, then a loop walks mask and canvas together and mixes the colour in
 * where the mask is set.
 */
#include "platform/win32/TranslucentPolygon.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/GdiSelection.h"

namespace platform {
namespace {

// Per byte, so it serves the canvas's blue-green-red order as well as a COLORREF's red-green-blue.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
    std::uint32_t blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t below = under >> shift & 0xFF;
        const std::uint32_t above = over >> shift & 0xFF;
        // Adding 127 rounds to the nearest: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
        blended |= (above * alpha + below * (255 - alpha) + 127) / 255 << shift;
    }
    return blended;
}

}  // namespace

void FillTranslucentPolygon(DibCanvas& canvas, std::span<const POINT> points, const RECT& within, COLORREF colour,
                            BYTE alpha) {
    const SIZE size = canvas.Size();
    const RECT area{std::max(within.left, 0L), std::max(within.top, 0L), std::min(within.right, size.cx),
                    std::min(within.bottom, size.cy)};
    if (points.empty() || area.left >= area.right || area.top >= area.bottom) return;

    // GDI draws the shape into a mask of the area, so that it covers the very pixels an opaque polygon would.
    DibCanvas mask({area.right - area.left, area.bottom - area.top}, L"a translucent shape");
    PatBlt(mask.Dc(), 0, 0, mask.Size().cx, mask.Size().cy, BLACKNESS);
    // Shifts the origin so the points keep their canvas coordinates: canvas pixel (area.left,
    // area.top) lands on mask pixel (0, 0).
    SetViewportOrgEx(mask.Dc(), -area.left, -area.top, nullptr);
    {
        const GdiSelection pen(mask.Dc(), GetStockObject(WHITE_PEN));
        const GdiSelection brush(mask.Dc(), GetStockObject(WHITE_BRUSH));
        Polygon(mask.Dc(), points.data(), static_cast<int>(points.size()));
    }

    // A COLORREF holds red in its low byte, the canvas blue, so 0x0000FF becomes 0xFF0000.
    const std::uint32_t over = std::uint32_t{GetBValue(colour)} | std::uint32_t{GetGValue(colour)} << 8 |
                               std::uint32_t{GetRValue(colour)} << 16;
    const std::uint32_t* covered = mask.Pixels();
    std::uint32_t* pixels = canvas.Pixels();
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            // The mask pointer must advance for skipped pixels too, or it loses step with x and y.
            if (*covered++ == 0) continue;
            std::uint32_t& pixel = pixels[y * size.cx + x];
            pixel = Blend(pixel, over, alpha);
        }
    }
}

}  // namespace platform
