#pragma once
#include <windows.h>

#include <string>

#include "reports/ChartLayout.h"

// What the layout needs to know of a `size` area of `dc` whose chart font is selected: its text metrics.
reports::ChartInput ChartInputFor(HDC dc, SIZE size, double dpiScale, std::wstring decimalSymbol);

// Paints a laid-out chart with GDI on a white ground; the chart font must be selected into `dc`.
void PaintChart(HDC dc, SIZE size, const reports::ChartLayout& layout);
