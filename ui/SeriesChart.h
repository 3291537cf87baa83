#pragma once
#include <windows.h>

#include <span>
#include <string>

#include "platform/win32/DibCanvas.h"
#include "timing/SeriesAnalysis.h"

// The chart of a series, drawn over the whole canvas, whose chart font is selected.
void DrawSeriesChart(platform::DibCanvas& canvas, double dpiScale, const timing::SeriesAnalysis& series,
                     const std::wstring& title, const std::wstring& decimalSymbol);

// The chart as a PNG of 1280 x 800 pixels at 96 dpi, as it is saved and pasted into forums.
std::string SeriesChartPng(const timing::SeriesAnalysis& series, const std::wstring& title,
                           const std::wstring& decimalSymbol);
