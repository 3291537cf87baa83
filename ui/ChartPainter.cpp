/*
 * Turns a finished chart layout into pixels; positions, colours and texts come ready from the
 * layout, and the code here decides what covers what. PaintChart saves the context, lays the white
 * ground and calls Paint, which draws the three plots inside their own clip regions, then axes,
 * ticks and legend swatches, and the texts last. ChartInputFor works the other way round and
 * supplies the text measurements a layout is made from. Both rely on the chart font being selected
 * already.
 */
#include "ui/ChartPainter.h"

#include <vector>

#include "platform/win32/GdiSelection.h"
#include "platform/win32/TranslucentPolygon.h"

namespace {

using reports::ChartLayout;

// Deletes the pen at the end of its scope. It must not be copied, as two owners would delete one
// handle.
struct OwnedPen {
    HPEN handle;
    ~OwnedPen() {
        if (handle) DeleteObject(handle);
    }
};

// A pen made for one shape; the members go in reverse order, so it is taken out of the context before it is deleted.
class SelectedPen {
public:
    SelectedPen(HDC dc, int width, COLORREF colour)
        : pen_{CreatePen(PS_SOLID, width, colour)}, selection_(dc, pen_.handle) {}

private:
    // Must stay declared before the selection: members are built in this order, so the pen exists
    // by the time it is selected.
    OwnedPen pen_;
    platform::GdiSelection selection_;
};

std::vector<POINT> Points(const std::vector<reports::ChartPoint>& points) {
    std::vector<POINT> converted;
    converted.reserve(points.size());
    for (const auto& point : points) converted.push_back({point.x, point.y});
    return converted;
}

void Line(HDC dc, const reports::ChartLine& line) {
    SelectedPen pen(dc, line.width, line.colour);
    MoveToEx(dc, line.from.x, line.from.y, nullptr);
    LineTo(dc, line.to.x, line.to.y);
    // LineTo leaves out the last pixel; a one-pixel tick or axis end would otherwise go missing.
    SetPixelV(dc, line.to.x, line.to.y, line.colour);
}

// `plot` bounds a translucent polygon, whose pixels are blended past GDI and its clipping.
void Polygon(platform::DibCanvas& canvas, const reports::ChartPolygon& polygon, const reports::ChartRect& plot) {
    const std::vector<POINT> points = Points(polygon.points);
    // Anything below full opacity is blended straight into the canvas's pixels, where the clip
    // region of the context has no effect, hence the plot bounds passed along. Only 255 takes the
    // GDI path below.
    if (polygon.alpha < 255) {
        platform::FillTranslucentPolygon(canvas, points, {plot.left, plot.top, plot.right, plot.bottom}, polygon.fill,
                                         polygon.alpha);
        return;
    }
    HDC dc = canvas.Dc();
    // The outline has the colour of the fill, so the shape shows no border of its own.
    SelectedPen pen(dc, 1, polygon.fill);
    // The stock DC brush takes its colour from the context, so no brush has to be made or deleted
    // for a shape.
    SetDCBrushColor(dc, polygon.fill);
    const platform::GdiSelection brush(dc, GetStockObject(DC_BRUSH));
    ::Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void Polyline(HDC dc, const reports::ChartPolyline& line) {
    const std::vector<POINT> points = Points(line.points);
    SelectedPen pen(dc, line.width, line.colour);
    ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void Dot(HDC dc, const reports::ChartDot& dot) {
    SelectedPen pen(dc, 1, dot.colour);
    SetDCBrushColor(dc, dot.colour);
    const platform::GdiSelection brush(dc, GetStockObject(DC_BRUSH));
    // Ellipse leaves out the right and bottom edges of its box, hence the 1 added there. A dot of
    // radius 3 centred on x = 10 gets the box 7 to 14 and covers pixels 7 to 13, the same on both
    // sides of its centre.
    Ellipse(dc, dot.centre.x - dot.radius, dot.centre.y - dot.radius, dot.centre.x + dot.radius + 1,
            dot.centre.y + dot.radius + 1);
}

void Swatch(HDC dc, const reports::LegendEntry& entry) {
    const RECT swatch{entry.swatch.left, entry.swatch.top, entry.swatch.right, entry.swatch.bottom};
    SetDCBrushColor(dc, entry.colour);
    FillRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Text(HDC dc, const reports::ChartText& text) {
    // Indexed by the value of the text's alignment, so the entries must keep the order of that
    // enumeration.
    static constexpr UINT kAlignments[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    // TA_TOP makes the anchor's y the top of the text, not its baseline.
    SetTextAlign(dc, TA_TOP | kAlignments[static_cast<int>(text.align)]);
    SetTextColor(dc, text.colour);
    TextOutW(dc, text.anchor.x, text.anchor.y, text.text.c_str(), static_cast<int>(text.text.size()));
}

// A pen wider than one pixel reaches past the point it is drawn at; the plots keep what is theirs inside them.
class ClippedTo {
public:
    // The context is saved before the clip is narrowed, since IntersectClipRect can only shrink a
    // region; restoring is what lets the next plot have its own.
    ClippedTo(HDC dc, const reports::ChartRect& rect) : dc_(dc), saved_(SaveDC(dc)) {
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    // Puts back the whole saved state, so colours and alignment set within the scope go back along
    // with the clip region.
    ~ClippedTo() { RestoreDC(dc_, saved_); }
    ClippedTo(const ClippedTo&) = delete;
    ClippedTo& operator=(const ClippedTo&) = delete;

private:
    HDC dc_;
    int saved_;
};

// Later shapes cover earlier ones, so the order of the loops is part of the picture. Each kind of
// shape is drawn for all profiles or rows before the next kind begins; otherwise the band of one
// profile could hide the median line of another.
void Paint(platform::DibCanvas& canvas, const ChartLayout& layout) {
    HDC dc = canvas.Dc();
    {
        const ClippedTo stepPlot(dc, layout.stepPlot);
        for (const auto& profile : layout.profiles) Polygon(canvas, profile.band, layout.stepPlot);
        for (const auto& profile : layout.profiles) Polyline(dc, profile.median);
        for (const auto& profile : layout.profiles) {
            // Stalls come after all the bands and medians, so that no line runs over their dots.
            for (const auto& stall : profile.stalls) Dot(dc, stall);
            for (const auto& mark : profile.stallsAboveScale) Polygon(canvas, mark, layout.stepPlot);
        }
        // Over everything else in the plot: the one line the reader measures the steps against.
        if (layout.audioBufferReference) {
            for (const auto& dash : layout.audioBufferReference->dashes) Line(dc, dash);
        }
    }
    {
        const ClippedTo fadePlot(dc, layout.fadePlot);
        for (const auto& row : layout.fadeRows) {
            for (const auto& dot : row.dots) Dot(dc, dot);
        }
        for (const auto& row : layout.fadeRows) {
            // A row may have no median interval; its dots, median mark and label are drawn all the
            // same.
            if (!row.medianInterval) continue;
            for (const auto* line : {&row.medianInterval->bar, &row.medianInterval->lowerEnd, &row.medianInterval->upperEnd})
                Line(dc, *line);
        }
        // Last in this plot, so that neither the dots nor the interval bars cover a median.
        for (const auto& row : layout.fadeRows) Line(dc, row.medianMark);
    }
    {
        // Under the dots, so that a fade late by about one buffer period still shows.
        const ClippedTo audioPlot(dc, layout.audioPlot);
        if (layout.audioLatenessReference) {
            for (const auto& dash : layout.audioLatenessReference->dashes) Line(dc, dash);
        }
        for (const auto& row : layout.audioRows) {
            for (const auto& dot : row.dots) Dot(dc, dot);
        }
    }
    // Pointers, so the tick lists are not copied; the same set serves for the marks here and the
    // labels further down.
    const auto allTicks = {&layout.stepTicks, &layout.millisecondTicks, &layout.fadeTimeTicks, &layout.latenessTicks};
    for (const auto& axis : layout.axes) Line(dc, axis);
    for (const auto* ticks : allTicks) {
        for (const auto& tick : *ticks) Line(dc, tick.mark);
    }
    for (const auto& entry : layout.legend) Swatch(dc, entry);

    // Texts are drawn once the clip regions are gone, so a label may stand outside its plot or
    // reach over its edge.
    if (layout.audioBufferReference) Text(dc, layout.audioBufferReference->label);
    for (const auto& row : layout.fadeRows) {
        Text(dc, row.medianLabel);
        Text(dc, row.name);
    }
    if (layout.audioLatenessReference) Text(dc, layout.audioLatenessReference->label);
    for (const auto& row : layout.audioRows) Text(dc, row.name);
    for (const auto* ticks : allTicks) {
        for (const auto& tick : *ticks) Text(dc, tick.label);
    }
    for (const auto& entry : layout.legend) Text(dc, entry.label);
    for (const auto& text : layout.texts) Text(dc, text);
}

}  // namespace

reports::ChartInput ChartInputFor(HDC dc, SIZE size, double dpiScale, std::wstring decimalSymbol) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The measuring function keeps the handle of the context, so the input may be used only while
    // that context lives and has the chart font selected; with another font the widths would no
    // longer fit the height given beside them.
    return {size.cx, size.cy, dpiScale, static_cast<int>(metrics.tmHeight),
            [dc](std::wstring_view text) {
                SIZE extent{};
                GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
                return static_cast<int>(extent.cx);
            },
            std::move(decimalSymbol)};
}

void PaintChart(platform::DibCanvas& canvas, const ChartLayout& layout) {
    HDC dc = canvas.Dc();
    // Covers the background mode set here and whatever the painting leaves behind, so the caller
    // gets the context back as it was.
    const int saved = SaveDC(dc);
    // Keeps the letters from being drawn on filled boxes that would blot out the shapes beneath.
    SetBkMode(dc, TRANSPARENT);
    const RECT area{0, 0, canvas.Size().cx, canvas.Size().cy};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Paint(canvas, layout);
    RestoreDC(dc, saved);
}
