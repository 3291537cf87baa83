#pragma once
#include <windows.h>

#include <span>
#include <string>

#include "timing/FadeRecord.h"

// The chart of a series, drawn on a device context whose chart font is selected.
void DrawSeriesChart(HDC dc, SIZE size, double dpiScale, std::span<const timing::FadeRecord> series,
                     const std::wstring& title, const std::wstring& decimalSymbol);

// The chart as a PNG of 1280 x 800 pixels at 96 dpi, as it is saved and pasted into forums.
std::string SeriesChartPng(std::span<const timing::FadeRecord> series, const std::wstring& title,
                           const std::wstring& decimalSymbol);
