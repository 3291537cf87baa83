#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/DibCanvas.h"
#include "reports/ChartLayout.h"

// What the layout needs to know of a `size` area of `dc` whose chart font is selected: its text metrics.
reports::ChartInput ChartInputFor(HDC dc, SIZE size, double dpiScale, std::wstring decimalSymbol);

// Paints a laid-out chart on a white ground over the whole canvas, with GDI and, where shapes are translucent, into
// its pixels; the chart font must be selected into the canvas.
void PaintChart(platform::DibCanvas& canvas, const reports::ChartLayout& layout);
