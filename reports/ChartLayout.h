#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timing/SeriesAnalysis.h"

namespace reports {

// 0x00BBGGRR, the byte order of GDI colours.
using ChartColour = std::uint32_t;

constexpr ChartColour ChartRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<ChartColour>(red) | static_cast<ChartColour>(green) << 8 | static_cast<ChartColour>(blue) << 16;
}

// Okabe-Ito blue and orange: told apart under the common colour-vision deficiencies and in greyscale.
inline constexpr ChartColour kGlassOnColour = ChartRgb(0, 114, 178);
inline constexpr ChartColour kGlassOffColour = ChartRgb(230, 159, 0);
inline constexpr ChartColour kInkColour = ChartRgb(34, 34, 34);

// A band lays its series colour a quarter strong over what lies beneath: light enough for the median lines to stand
// out on it, and for one state's band to show through the other's where they overlap.
inline constexpr std::uint8_t kBandAlpha = 64;

struct ChartPoint {
    int x = 0;
    int y = 0;
};

// Right and bottom lie just outside, as in GDI.
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ChartLine {
    ChartPoint from;
    ChartPoint to;
    int width = 1;
    ChartColour colour = kInkColour;
};

struct ChartPolyline {
    std::vector<ChartPoint> points;
    int width = 1;
    ChartColour colour = kInkColour;
};

// Filled, without an outline of another colour. `alpha` is the fill's weight out of 255 over what lies beneath:
// 255 hides it, less lets it show through.
struct ChartPolygon {
    std::vector<ChartPoint> points;
    ChartColour fill = kInkColour;
    std::uint8_t alpha = 255;
};

struct ChartDot {
    ChartPoint centre;
    int radius = 1;
    ChartColour colour = kInkColour;
};

enum class TextAlign { Left, Centre, Right };

// `anchor` is at the top of the text, at its left end, middle or right end as `align` says.
struct ChartText {
    std::wstring text;
    ChartPoint anchor;
    TextAlign align = TextAlign::Left;
    ChartColour colour = kInkColour;
};

struct ChartTick {
    ChartLine mark;
    ChartText label;
};

struct StepProfile {
    bool compositionOn = false;
    // Upper quartile of each step's times from step 1 to 256, then the lower quartile from 256 back to 1, so that
    // a few stalls leave it where most fades are; nearest rank, as every percentile of the program. Translucent.
    ChartPolygon band;
    // Median time of each step over the fades, step 1 to 256.
    ChartPolyline median;
    // Every step time beyond one buffer period that the scale reaches, at its step and time; one dot a pixel.
    std::vector<ChartDot> stalls;
    // Each step with a time above the scale: a triangle on the plot's top edge, pointing up.
    std::vector<ChartPolygon> stallsAboveScale;
};

// One buffer period: across the step plot at its time, and up the audio plot at its lateness.
struct AudioBufferReference {
    std::vector<ChartLine> dashes;
    ChartText label;
};

// The median's 95 % interval under a row of dots: a bar from its lower to its upper end, each end turned up.
struct IntervalBracket {
    ChartLine bar;
    ChartLine lowerEnd;
    ChartLine upperEnd;
};

struct FadeRow {
    bool compositionOn = false;
    std::vector<ChartDot> dots;  // one per fade the series statistics count, in series order
    std::optional<IntervalBracket> medianInterval;  // none with too few fades for one
    ChartLine medianMark;
    ChartText medianLabel;
    ChartText name;  // left of the plot, where tick labels would be
};

// Each fade's worst lateness of the audio thread, for one state: a state whose thread missed its buffers lies past
// the reference line.
struct AudioRow {
    bool compositionOn = false;
    std::vector<ChartDot> dots;  // one per counted fade the audio probe ran during, in series order
    ChartText name;              // left of the plot, where tick labels would be
};

struct LegendEntry {
    ChartRect swatch;
    ChartColour colour = kInkColour;
    ChartText label;
};

struct ChartInput {
    int width = 0;
    int height = 0;
    double dpiScale = 1.0;  // pixels per inch / 96
    int fontHeight = 16;
    // Pixel width of a text in the font the texts are drawn with.
    std::function<int(std::wstring_view)> textWidth;
    std::wstring decimalSymbol = L".";
};

// Lines, bands, dots and marks lie inside their plot rectangle. Painted in this order, later over earlier:
// bands (the later blended over the earlier), profile medians, stalls, stalls above the scale, reference dashes,
// fade dots, median intervals, median marks, the audio plot's reference dashes, its dots, axes, tick marks, legend
// swatches, then every text.
struct ChartLayout {
    ChartRect stepPlot;  // x: step 1..256, y: milliseconds up to the upper quartiles and the buffer period
    ChartRect fadePlot;  // x: fade time in milliseconds up to the longest fade shown, one row per state
    // x: worst lateness of the audio thread in milliseconds, up to the latest fade and at least one buffer period;
    // one row per state the probe ran under. Empty, with no rows, reference or ticks, where it never ran.
    ChartRect audioPlot;
    std::vector<StepProfile> profiles;
    std::optional<AudioBufferReference> audioBufferReference;
    std::vector<FadeRow> fadeRows;
    std::vector<AudioRow> audioRows;
    std::optional<AudioBufferReference> audioLatenessReference;
    std::vector<ChartLine> axes;
    std::vector<ChartTick> stepTicks;
    std::vector<ChartTick> millisecondTicks;
    std::vector<ChartTick> fadeTimeTicks;
    std::vector<ChartTick> latenessTicks;
    std::vector<LegendEntry> legend;
    std::vector<ChartText> texts;  // title, axis captions or the empty-series message
};

inline constexpr std::wstring_view kNoSeriesText = L"No series yet";

// The analysis the memo is made from gives the chart its fades, each state's median and interval and the buffer
// whose period the dashed lines mark; only the step profiles are worked out here. States appear as Aero Glass on,
// then off, each only when the series has a counted fade under it. An empty series gives only the title and
// kNoSeriesText, centred.
ChartLayout LayOutChart(const timing::SeriesAnalysis& series, std::wstring_view title, const ChartInput& input);

}  // namespace reports
