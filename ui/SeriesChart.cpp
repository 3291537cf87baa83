/*
 * Draws the chart of an analysed series, either on a canvas the caller supplies or on one of fixed
 * size that is encoded as PNG. Both ways share DrawSeriesChart, so window and file follow one
 * layout.
 */
#include "ui/SeriesChart.h"

#include "platform/win32/DibCanvas.h"
#include "platform/win32/MessageFont.h"
#include "platform/win32/PngEncoder.h"
#include "platform/win32/ScreenDpi.h"
#include "reports/ChartLayout.h"
#include "ui/ChartPainter.h"

namespace {

constexpr SIZE kPictureSize{1280, 800};
constexpr int kPictureDotsPerInch = platform::kDefaultPixelsPerInch;

}  // namespace

void DrawSeriesChart(platform::DibCanvas& canvas, double dpiScale, const timing::SeriesAnalysis& series,
                     const std::wstring& title, const std::wstring& decimalSymbol) {
    // Measured on the canvas that is painted next, so its font must be selected before the call.
    const reports::ChartInput input = ChartInputFor(canvas.Dc(), canvas.Size(), dpiScale, decimalSymbol);
    const reports::ChartLayout layout = reports::LayOutChart(series, title, input);
    PaintChart(canvas, layout);
}

std::string SeriesChartPng(const timing::SeriesAnalysis& series, const std::wstring& title,
                           const std::wstring& decimalSymbol) {
    platform::DibCanvas canvas(kPictureSize, L"the chart");
    // The picture uses the default DPI, hence the scale of 1.0, whatever the screen's DPI is.
    platform::DrawWithMessageFont(canvas.Dc(), kPictureDotsPerInch,
                                  [&] { DrawSeriesChart(canvas, 1.0, series, title, decimalSymbol); });
    return platform::EncodePng(canvas.Pixels(), kPictureSize.cx, kPictureSize.cy, kPictureDotsPerInch);
}
