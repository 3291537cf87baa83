#pragma once
#include <windows.h>

#include <span>

#include "platform/win32/DibCanvas.h"

namespace platform {

// Lays `colour` with the weight `alpha` out of 255 over the pixels that GDI's Polygon with a one-pixel pen would
// paint, so that what lies beneath shows through; pixels outside `within` stay as they are. The canvas is drawn
// in device pixels.
void FillTranslucentPolygon(DibCanvas& canvas, std::span<const POINT> points, const RECT& within, COLORREF colour,
                            BYTE alpha);

}  // namespace platform
