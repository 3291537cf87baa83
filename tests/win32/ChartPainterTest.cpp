// A known compare series laid out and painted into a memory bitmap, then read back pixel by pixel.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/DibCanvas.h"
#include "reports/ChartLayout.h"
#include "ui/ChartPainter.h"

namespace layer_test {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

// Steps of about 0.7 ms with one of 4.8 ms with composition on, 4.2 ms off; in one fade a step of 3.9 ms away from
// the medians, in another one of 20 ms above the scale; on and off a little apart; 100 fades of each state, the
// first enough for a median interval, their steps slower or faster by a pattern that repeats every 24 fades, so
// that a state's interval spans several of its fades and no trend widens it past them. The audio thread was at
// worst 0.3 ms late and more with composition on, up to 1 ms; with it off from 1.8 ms up past one buffer period, to
// 4.5 ms.
std::vector<timing::FadeRecord> CompareSeries() {
    std::vector<timing::FadeRecord> series;
    for (int fade = 0; fade < 200; ++fade) {
        timing::FadeRecord record;
        record.series = 1;
        record.compositionOn = fade % 2 == 0;
        record.audio.probed = true;
        record.audio.worstLatenessMicroseconds = record.compositionOn ? 300 + fade / 2 * 7 : 1800 + fade / 2 * 27;
        std::int64_t ticks = 0;
        for (int step = 0; step < timing::kFadeSteps; ++step) {
            if (step == 100) {
                ticks += record.compositionOn ? 48'000 : 42'000;
            } else if (step == 50 && fade == 0) {
                ticks += 39'000;
            } else if (step == 200 && fade == 1) {
                ticks += 200'000;
            } else {
                ticks += (record.compositionOn ? 7'000 : 6'000) + fade * 37 % 24 * 100;
            }
            record.elapsedTicksAfterStep[step] = ticks;
        }
        series.push_back(record);
    }
    return series;
}

// A 32-bit DIB holds blue, green, red from the low byte up; a COLORREF holds red from the low byte up.
COLORREF PixelAt(const platform::DibCanvas& canvas, int x, int y) {
    const std::uint32_t pixel = canvas.Pixels()[y * canvas.Size().cx + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// `colour` laid over `under` with the weight `alpha` out of 255, each channel rounded to the nearest.
COLORREF Over(COLORREF under, COLORREF colour, int alpha) {
    const auto channel = [alpha](int below, int above) {
        return static_cast<BYTE>(std::lround((above * alpha + below * (255.0 - alpha)) / 255.0));
    };
    return RGB(channel(GetRValue(under), GetRValue(colour)), channel(GetGValue(under), GetGValue(colour)),
               channel(GetBValue(under), GetBValue(colour)));
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Tint(COLORREF seriesColour) { return Over(kWhite, seriesColour, reports::kBandAlpha); }

bool Near(COLORREF actual, COLORREF expected) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= 1 &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= 1 &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= 1;
}

std::string Text(COLORREF colour) {
    return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
           std::to_string(GetBValue(colour));
}

bool Inside(const reports::ChartRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

class PaintedChart : public ::testing::Test {
protected:
    void SetUp() override {
        SelectObject(canvas_.Dc(), GetStockObject(DEFAULT_GUI_FONT));
        layout_ = reports::LayOutChart(timing::AnalyseSeries(CompareSeries(), {}), L"Vitrolux test chart",
                                       ChartInputFor(canvas_.Dc(), {kWidth, kHeight}, 1.0, L"."));
        PaintChart(canvas_, layout_);
    }

    COLORREF At(int x, int y) const { return PixelAt(canvas_, x, y); }

    platform::DibCanvas canvas_{{kWidth, kHeight}, L"the test chart"};
    reports::ChartLayout layout_;
};

// The layout's own ticks say where 2 and 5 ms lie; 2.667 ms is between them on a linear axis.
TEST_F(PaintedChart, DrawsTheAudioBufferReferenceAtItsMilliseconds) {
    ASSERT_TRUE(layout_.audioBufferReference.has_value()) << "a 4.8 ms step reaches 2.667 ms";
    const reports::ChartTick* zero = nullptr;
    const reports::ChartTick* top = nullptr;
    for (const auto& tick : layout_.millisecondTicks) {
        if (tick.label.text == L"0") zero = &tick;
        top = &tick;
    }
    ASSERT_NE(zero, nullptr);
    const double topValue = std::stod(std::string(top->label.text.begin(), top->label.text.end()));
    const double expectedY = zero->mark.from.y + (top->mark.from.y - zero->mark.from.y) * (2.6667 / topValue);
    const auto& dash = layout_.audioBufferReference->dashes.front();
    EXPECT_NEAR(dash.from.y, expectedY, 1.0);
    const int x = (dash.from.x + dash.to.x) / 2;
    EXPECT_EQ(At(x, dash.from.y), dash.colour) << "the dash is not painted where it is laid out";
}

TEST_F(PaintedChart, DrawsStallsAndTheMarksOfThoseAboveTheScaleWhereTheyAreLaidOut) {
    int stalls = 0;
    int marks = 0;
    for (const auto& profile : layout_.profiles) {
        for (const auto& stall : profile.stalls) {
            EXPECT_EQ(At(stall.centre.x, stall.centre.y), stall.colour) << "no stall at " << stall.centre.x;
            ++stalls;
        }
        for (const auto& mark : profile.stallsAboveScale) {
            // Inside the triangle, below its apex on the top edge.
            const int x = mark.points[0].x;
            const int y = (mark.points[0].y + 2 * mark.points[1].y) / 3;
            EXPECT_EQ(At(x, y), mark.fill) << "no mark at " << x << "," << y;
            ++marks;
        }
    }
    EXPECT_EQ(stalls, 3) << "one point a state for the slow step and one for the single stall";
    EXPECT_EQ(marks, 1) << "one mark for the stall above the scale";
}

// Six fades a state give an interval from the fastest to the slowest, wider than the dots of either end.
TEST_F(PaintedChart, DrawsEachMediansIntervalWhereItIsLaidOut) {
    ASSERT_EQ(layout_.fadeRows.size(), 2u);
    for (const auto& row : layout_.fadeRows) {
        ASSERT_TRUE(row.medianInterval);
        const auto& bracket = *row.medianInterval;
        ASSERT_GT(bracket.bar.to.x - bracket.bar.from.x, 20) << "the interval is too narrow to look at";
        const int y = bracket.bar.from.y;
        for (const int x : {bracket.bar.from.x + 3, (bracket.bar.from.x + row.medianMark.from.x) / 2, bracket.bar.to.x - 3}) {
            EXPECT_EQ(At(x, y), bracket.bar.colour) << "no bar at " << x << "," << y;
        }
        for (const auto* end : {&bracket.lowerEnd, &bracket.upperEnd}) {
            EXPECT_EQ(At(end->from.x, end->from.y), end->colour) << "no end at " << end->from.x;
        }
    }
}

// Each fade's dot in the audio plot, over the dashed line at one buffer period.
TEST_F(PaintedChart, DrawsEachFadesWorstLatenessAndTheBufferPeriodInTheAudioPlot) {
    ASSERT_EQ(layout_.audioRows.size(), 2u);
    for (const auto& row : layout_.audioRows) {
        ASSERT_EQ(row.dots.size(), 100u);
        for (const auto& dot : row.dots) {
            EXPECT_EQ(At(dot.centre.x, dot.centre.y), dot.colour) << "no dot at " << dot.centre.x << "," << dot.centre.y;
        }
    }
    ASSERT_TRUE(layout_.audioLatenessReference.has_value());
    const auto& reference = *layout_.audioLatenessReference;
    const int periodX = reference.dashes.front().from.x;
    int lateDots = 0;
    for (const auto& row : layout_.audioRows) {
        for (const auto& dot : row.dots) lateDots += dot.centre.x > periodX;
    }
    // Off's worst lateness rises from 1.8 ms by 27 us a fade: from its 34th on, 67 fades are past 2.667 ms.
    EXPECT_EQ(lateDots, 67) << "the fades past one buffer period do not lie right of its line";
    const auto& dash = reference.dashes.back();
    EXPECT_EQ(At(dash.from.x, (dash.from.y + dash.to.y) / 2), dash.colour) << "the dash is not painted";
}

TEST_F(PaintedChart, ShowsBothStatesInTheirColours) {
    int on = 0;
    int off = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            on += At(x, y) == reports::kGlassOnColour;
            off += At(x, y) == reports::kGlassOffColour;
        }
    }
    EXPECT_GT(on, 100);
    EXPECT_GT(off, 100);
}

TEST_F(PaintedChart, DrawsTheSeriesOnlyInsideThePlotsAndTheLegend) {
    const COLORREF bothBands = Over(Tint(reports::kGlassOnColour), reports::kGlassOffColour, reports::kBandAlpha);
    const COLORREF seriesColours[] = {reports::kGlassOnColour,        reports::kGlassOffColour,
                                      Tint(reports::kGlassOnColour), Tint(reports::kGlassOffColour), bothBands};
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF colour = At(x, y);
            if (std::find(std::begin(seriesColours), std::end(seriesColours), colour) == std::end(seriesColours)) {
                continue;
            }
            bool allowed =
                Inside(layout_.stepPlot, x, y) || Inside(layout_.fadePlot, x, y) || Inside(layout_.audioPlot, x, y);
            for (const auto& entry : layout_.legend) allowed = allowed || Inside(entry.swatch, x, y);
            outside += !allowed;
        }
    }
    EXPECT_EQ(outside, 0);
}

// Two bands laid out by hand, overlapping in the middle of a plot and the second reaching past its right end.
TEST(PaintedBands, ShowEachOtherWhereTheyOverlapAndEachItsOwnTintAlone) {
    reports::ChartLayout layout;
    layout.stepPlot = {10, 10, 310, 210};
    const auto band = [](int left, int top, int right, int bottom, reports::ChartColour colour) {
        reports::StepProfile profile;
        profile.band = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour, reports::kBandAlpha};
        return profile;
    };
    layout.profiles.push_back(band(30, 30, 190, 130, reports::kGlassOnColour));
    layout.profiles.push_back(band(110, 70, 400, 190, reports::kGlassOffColour));
    platform::DibCanvas canvas({400, 240}, L"the test bands");
    PaintChart(canvas, layout);

    const COLORREF onAlone = Tint(reports::kGlassOnColour);
    const COLORREF offAlone = Tint(reports::kGlassOffColour);
    const COLORREF both = Over(onAlone, reports::kGlassOffColour, reports::kBandAlpha);
    const struct {
        int x, y;
        COLORREF expected;
        const char* where;
    } cases[] = {
        {60, 50, onAlone, "the first band alone"},
        {189, 40, onAlone, "the first band alone, at its right edge"},
        {250, 160, offAlone, "the second band alone"},
        {150, 100, both, "where they overlap"},
        {111, 71, both, "where they overlap, by the second band's corner"},
        {250, 40, kWhite, "in neither band"},
        {350, 160, kWhite, "the second band beyond the plot"},
    };
    for (const auto& c : cases) {
        const COLORREF actual = PixelAt(canvas, c.x, c.y);
        EXPECT_TRUE(Near(actual, c.expected))
            << c.where << " at " << c.x << "," << c.y << ": " << Text(actual) << ", not " << Text(c.expected);
    }
    const COLORREF overlap = PixelAt(canvas, 150, 100);
    const COLORREF others[] = {reports::kGlassOnColour, reports::kGlassOffColour, onAlone, offAlone};
    for (const COLORREF other : others) {
        EXPECT_FALSE(Near(overlap, other)) << "the overlap shows one band only: " << Text(overlap);
    }
}

}  // namespace
}  // namespace layer_test
