/*
 * Checks the geometry and the labels of the series chart without drawing anything. Made-up fades
 * go through timing::AnalyseSeries and then reports::LayOutChart, so most tests cover the analysis
 * and the layout together, and one alters the analysis in between. Expected positions are read
 * back from the chart's own ticks instead of being fixed in pixels, so margins can change without
 * breaking the tests. A last test runs many series through several window sizes and checks that
 * everything stays in its plot, that tick labels do not overlap and that no text leaves the
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "reports/ChartLayout.h"

namespace {

using reports::ChartLayout;
using reports::ChartPoint;
using reports::ChartRect;
using timing::FadeRecord;

// The record holds running totals, not single steps: each entry is the time from the start of the
// fade to the end of that step. Ten ticks make a microsecond, so steps of 500 µs give 5000, 10000,
// 15000 and so on.
FadeRecord Fade(bool compositionOn, const std::function<std::int64_t(int step)>& stepMicroseconds) {
    FadeRecord fade;
    fade.compositionOn = compositionOn;
    std::int64_t ticks = 0;
    for (int step = 0; step < timing::kFadeSteps; ++step) {
        ticks += stepMicroseconds(step) * 10;
        fade.elapsedTicksAfterStep[step] = ticks;
    }
    return fade;
}

// With equal steps a single fade's median and quartiles are the same at each step, which gives a
// flat profile.
FadeRecord EvenFade(bool compositionOn, std::int64_t stepMicroseconds) {
    return Fade(compositionOn, [=](int) { return stepMicroseconds; });
}

// Steps of 0.5 ms but the last, so that the fade takes `microseconds` exactly.
FadeRecord FadeTaking(bool compositionOn, std::int64_t microseconds) {
    // The first 255 steps add up to 127,500 µs and the last one takes up the difference: for a
    // fade of 400,000 µs it is 272,500 µs.
    return Fade(compositionOn, [=](int step) {
        return step < timing::kFadeSteps - 1 ? 500 : microseconds - 500 * (timing::kFadeSteps - 1);
    });
}

// The defaults are a window of 800 x 600 at normal scale. Each character is equally wide, so text
// widths are plain arithmetic and do not depend on an installed font.
reports::ChartInput Input(int width = 800, int height = 600, double dpiScale = 1.0, int fontHeight = 16,
                          int charWidth = 7) {
    // charWidth is captured by value because the function object outlives this call.
    return {width,
            height,
            dpiScale,
            fontHeight,
            [charWidth](std::wstring_view text) { return charWidth * static_cast<int>(text.size()); },
            L"."};
}

// The default buffer setting is 128 samples at 48 kHz, a period of 2.667 ms; the reference labels
// expected below rely on that.
ChartLayout LayOut(const std::vector<FadeRecord>& series, const reports::ChartInput& input = Input(),
                   timing::AudioBufferSetting buffer = {}) {
    return reports::LayOutChart(timing::AnalyseSeries(series, buffer), L"Series 3", input);
}

// A fade the audio probe ran during, its thread at worst `latenessMicroseconds` late.
FadeRecord Probed(FadeRecord fade, std::int64_t latenessMicroseconds) {
    // The fade is a copy, so a series can be probed without changing the one it came from.
    fade.audio.probed = true;
    fade.audio.worstLatenessMicroseconds = latenessMicroseconds;
    return fade;
}

// Where a value lies on a horizontal axis, read back from its ticks: the first is 0 and the last the top.
double ExpectedX(const std::vector<reports::ChartTick>& ticks, double milliseconds) {
    // The last label is parsed as a number, so it must be a bare value such as "800" or "3.5" with
    // a decimal point; the inputs of the tests that read positions back therefore keep the "."
    // symbol.
    const double top = std::stod(ticks.back().label.text);
    const int zeroX = ticks.front().mark.from.x;
    // The result is not rounded to a pixel, which is why callers compare with a tolerance of one
    // pixel.
    return zeroX + (ticks.back().mark.from.x - zeroX) * milliseconds / top;
}

// The row where a value belongs, read back from the millisecond axis: its first tick is 0 and its last the top.
double ExpectedY(const std::vector<reports::ChartTick>& ticks, double milliseconds) {
    const double top = std::stod(ticks.back().label.text);
    const int zeroY = ticks.front().mark.from.y;
    // Rows count downwards, so the top tick has the smaller y and the difference is negative:
    // larger values come out higher up.
    return zeroY + (ticks.back().mark.from.y - zeroY) * milliseconds / top;
}

// Returns a reference into the given ticks, so the layout must outlive it. A missing label records
// a failure and yields the first tick, which lets the test go on; the list must therefore not be
// empty.
const reports::ChartTick& TickLabelled(const std::vector<reports::ChartTick>& ticks, const std::wstring& label) {
    for (const auto& tick : ticks) {
        if (tick.label.text == label) return tick;
    }
    ADD_FAILURE() << "no tick labelled " << std::string(label.begin(), label.end());
    return ticks.front();
}

// Rectangles are half-open: the left column and the top row belong to them, the right column and
// the bottom row do not. The last column that can be drawn on is right - 1.
bool Inside(const ChartRect& rect, ChartPoint point) {
    return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

// The anchor is the top of the text, and its alignment says which horizontal point of the text it
// marks. "800" at 7 pixels a character is 21 wide, so centred on x = 400 it runs from 390 to 411.
ChartRect TextBounds(const reports::ChartText& text, const reports::ChartInput& input) {
    const int width = input.textWidth(text.text);
    const int left = text.anchor.x - (text.align == reports::TextAlign::Left     ? 0
                                      : text.align == reports::TextAlign::Centre ? width / 2
                                                                                 : width);
    return {left, text.anchor.y, left + width, text.anchor.y + input.fontHeight};
}

// Both rectangles are half-open, so shared edges still count as contained.
bool Contains(const ChartRect& outer, const ChartRect& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

TEST(ChartLayoutTest, EmptySeriesGivesOnlyTheTitleAndTheMessage) {
    const ChartLayout layout = LayOut({});
    ASSERT_EQ(layout.texts.size(), 2u);
    EXPECT_EQ(layout.texts[0].text, L"Series 3");
    EXPECT_EQ(layout.texts[1].text, reports::kNoSeriesText);
    EXPECT_EQ(layout.texts[1].align, reports::TextAlign::Centre);
    // Half of the default width of 800, so the message is centred in the window.
    EXPECT_EQ(layout.texts[1].anchor.x, 400);
    EXPECT_TRUE(layout.profiles.empty() && layout.fadeRows.empty() && layout.axes.empty() && layout.legend.empty());
    // No scale can be derived without fades, so there must be no ticks and no reference lines
    // either.
    EXPECT_TRUE(layout.stepTicks.empty() && layout.millisecondTicks.empty() && layout.fadeTimeTicks.empty());
    EXPECT_FALSE(layout.audioBufferReference);
    EXPECT_TRUE(layout.audioRows.empty() && layout.latenessTicks.empty());
    EXPECT_FALSE(layout.audioLatenessReference);
}

TEST(ChartLayoutTest, EachStatePresentHasAProfileARowOfDotsAndALegendEntry) {
    const struct {
        int fadesOn;
        int fadesOff;
    } cases[] = {{1, 0}, {0, 1}, {3, 2}, {1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadesOn << " on, " << c.fadesOff << " off");
        std::vector<FadeRecord> series;
        // The off fades go in first although on is expected first below: the order of the states
        // in the chart must not depend on the order of the fades. Adding i makes the fades of a
        // state differ.
        for (int i = 0; i < c.fadesOff; ++i) series.push_back(EvenFade(false, 700 + i));
        for (int i = 0; i < c.fadesOn; ++i) series.push_back(EvenFade(true, 400 + i));
        std::vector<bool> states;
        if (c.fadesOn > 0) states.push_back(true);
        if (c.fadesOff > 0) states.push_back(false);
        const ChartLayout layout = LayOut(series);

        // These sizes are asserted, not just expected, because the loop below indexes all three
        // lists by state.
        ASSERT_EQ(layout.profiles.size(), states.size());
        ASSERT_EQ(layout.fadeRows.size(), states.size());
        ASSERT_EQ(layout.legend.size(), states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            const reports::ChartColour colour = states[i] ? reports::kGlassOnColour : reports::kGlassOffColour;
            const auto& profile = layout.profiles[i];
            EXPECT_EQ(profile.compositionOn, states[i]);
            EXPECT_EQ(profile.median.points.size(), 256u);
            // The band is a closed outline with two points per step: 256 along the upper quartile
            // from left to right, then 256 along the lower quartile back from right to left.
            EXPECT_EQ(profile.band.points.size(), 512u);
            EXPECT_EQ(profile.median.colour, colour);
            EXPECT_EQ(profile.band.fill, colour);
            EXPECT_EQ(profile.band.alpha, reports::kBandAlpha);
            EXPECT_EQ(layout.fadeRows[i].compositionOn, states[i]);
            EXPECT_EQ(layout.fadeRows[i].dots.size(), static_cast<std::size_t>(states[i] ? c.fadesOn : c.fadesOff));
            // The row and the legend must name a state alike, since the reader matches them by
            // name and colour.
            EXPECT_EQ(layout.fadeRows[i].name.text, layout.legend[i].label.text);
            EXPECT_EQ(layout.legend[i].label.text, states[i] ? L"Aero Glass on" : L"Aero Glass off");
            EXPECT_EQ(layout.legend[i].colour, colour);
            for (const auto& dot : layout.fadeRows[i].dots) EXPECT_EQ(dot.colour, colour);
        }
    }
}

TEST(ChartLayoutTest, ProfileTracesTheMedianAndTheBandTheQuartilesOfEachStep) {
    // Fade k takes k × (step + 1) µs per step. Quartiles by hand, nearest rank: of n values in ascending order the
    // lower is the one of rank ceil(n / 4), the upper of rank ceil(3n / 4); the median of an even count is the mean
    // of the two middle ones. In brackets, where interpolating between the values would put the quartiles instead.
    const struct {
        // For {3, 10, 1, 2} the sorted values are 1, 2, 3, 10: the lower quartile has rank ceil(4
        // / 4) = 1 and is 1, the upper has rank ceil(12 / 4) = 3 and is 3, and the median is (2 +
        // 3) / 2 = 2.5.
        std::vector<int> multipliers;
        double lowerQuartile, median, upperQuartile;  // × (step + 1) µs
    } cases[] = {
        {{5}, 5, 5, 5},
        {{4, 2}, 2, 3, 4},                   // (2.5, 3.5)
        {{3, 10, 1, 2}, 1, 2.5, 3},          // (1.75, 4.75)
        {{1, 2, 3, 4, 9}, 2, 3, 4},          // the same
        {{6, 1, 5, 2, 4, 3}, 2, 3.5, 5},     // (2.25, 4.75)
        {{7, 1, 1, 1, 1, 1, 1, 1, 8}, 1, 1, 1},
        {{1, 2, 3, 100}, 1, 2.5, 3},         // (1.75, 27.25): one slow fade pulls an interpolated band far up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multipliers.size() << " fades");
        std::vector<FadeRecord> series;
        // Steps that grow with their number give each step its own expected height, so a profile
        // shifted by some steps or drawn backwards would fail.
        for (const int k : c.multipliers) series.push_back(Fade(true, [k](int step) { return k * (step + 1); }));
        const ChartLayout layout = LayOut(series);

        ASSERT_EQ(layout.profiles.size(), 1u);
        const auto& median = layout.profiles[0].median.points;
        const auto& band = layout.profiles[0].band.points;
        for (int step = 0; step < timing::kFadeSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step + 1);
            // In milliseconds: step 128 has a unit of 0.128 ms, so a multiplier of 5 belongs at
            // 0.64 ms.
            const double unit = (step + 1) / 1000.0;
            EXPECT_NEAR(median[step].y, ExpectedY(layout.millisecondTicks, c.median * unit), 1.0);
            EXPECT_NEAR(band[step].y, ExpectedY(layout.millisecondTicks, c.upperQuartile * unit), 1.0);
            // The lower edge runs backwards, so the point for a step is counted from the end: step
            // 0 is at 511 and step 255 at 256.
            EXPECT_NEAR(band[511 - step].y, ExpectedY(layout.millisecondTicks, c.lowerQuartile * unit), 1.0);
            EXPECT_EQ(band[step].x, median[step].x);
            EXPECT_EQ(band[511 - step].x, median[step].x);
        }
        // The first and the last step fill the plot's whole width. The last lies at right - 1
        // because the right edge itself is outside the plot.
        EXPECT_EQ(median.front().x, layout.stepPlot.left);
        EXPECT_EQ(median.back().x, layout.stepPlot.right - 1);
        // Labels count steps from 1 while the points count from 0, so the tick "128" belongs to
        // index 127.
        EXPECT_EQ(median[127].x, TickLabelled(layout.stepTicks, L"128").mark.from.x);
        EXPECT_EQ(layout.millisecondTicks.front().label.text, L"0");
    }
}

// Twenty fades of 0.5 ms steps, in some of which step 101 takes longer: the band stays at 0.5 ms, the scale at
// the buffer period, and each step beyond the buffer period is a point, or a mark on the top edge above the scale.
TEST(ChartLayoutTest, StallsArePointsAndLeaveTheBandAndTheScaleAlone) {
    // Counted from 0, so this is the 101st step.
    constexpr int kStallStep = 100;
    const struct {
        // The limit is the period of 2666.67 µs: 2666 stays below it, 2667 is just beyond. Equal
        // stalls share one point, and so do all those above the scale: 10 ms and 30 s at the same
        // step give a single mark on the top edge.
        std::vector<std::int64_t> stallMicroseconds;  // of the first fades, one each
        int points;
        int marksAbove;
    } cases[] = {
        {{2666}, 0, 0},
        {{2667}, 1, 0},
        {{2900}, 1, 0},
        {{2900, 2900, 2000}, 1, 0},
        {{2800, 2950}, 2, 0},
        {{10'000}, 0, 1},
        {{10'000, 30'000'000, 2900}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stallMicroseconds.size() << " stalls from " << c.stallMicroseconds[0]);
        std::vector<FadeRecord> series;
        // Of twenty values the upper quartile is the one of rank ceil(60 / 4) = 15, so up to five
        // stalled fades leave it at 0.5 ms. The cases have three at most.
        for (std::size_t fade = 0; fade < 20; ++fade) {
            const std::int64_t stall = fade < c.stallMicroseconds.size() ? c.stallMicroseconds[fade] : 500;
            series.push_back(Fade(false, [=](int step) { return step == kStallStep ? stall : 500; }));
        }
        const ChartLayout layout = LayOut(series);

        ASSERT_EQ(layout.profiles.size(), 1u);
        const auto& profile = layout.profiles[0];
        // The scale ends at the first tick that reaches the period of 2.667 ms. Even the stall of
        // 30 s must not stretch it, or the band would shrink to a line.
        EXPECT_EQ(layout.millisecondTicks.back().label.text, L"3");
        EXPECT_NEAR(profile.band.points[kStallStep].y, ExpectedY(layout.millisecondTicks, 0.5), 1.0);
        EXPECT_NEAR(profile.band.points[511 - kStallStep].y, ExpectedY(layout.millisecondTicks, 0.5), 1.0);
        EXPECT_NEAR(profile.median.points[kStallStep].y, ExpectedY(layout.millisecondTicks, 0.5), 1.0);
        const int stepX = profile.median.points[kStallStep].x;

        ASSERT_EQ(profile.stalls.size(), static_cast<std::size_t>(c.points));
        for (const auto& point : profile.stalls) {
            EXPECT_EQ(point.centre.x, stepX);
            EXPECT_EQ(point.colour, reports::kGlassOffColour);
            // The points may come in any order, so each one is matched against all of the case's
            // stalls, with one pixel allowed for rounding.
            const bool atAStall = std::any_of(c.stallMicroseconds.begin(), c.stallMicroseconds.end(), [&](auto us) {
                return std::abs(point.centre.y - ExpectedY(layout.millisecondTicks, us / 1000.0)) <= 1.0;
            });
            EXPECT_TRUE(atAStall) << "a point at " << point.centre.y << " where no stall is";
        }
        ASSERT_EQ(profile.stallsAboveScale.size(), static_cast<std::size_t>(c.marksAbove));
        for (const auto& mark : profile.stallsAboveScale) {
            // The mark is a triangle pointing up: its apex first, then the lower right and the
            // lower left corner. The size is asserted because the corners are indexed below.
            ASSERT_EQ(mark.points.size(), 3u);
            EXPECT_EQ(mark.points[0].x, stepX);
            EXPECT_EQ(mark.points[0].y, layout.stepPlot.top) << "the apex is not on the top edge";
            EXPECT_GT(mark.points[1].x, stepX);
            EXPECT_LT(mark.points[2].x, stepX);
            EXPECT_GT(mark.points[1].y, mark.points[0].y);
            EXPECT_EQ(mark.points[2].y, mark.points[1].y);
            EXPECT_EQ(mark.fill, reports::kGlassOffColour);
            EXPECT_EQ(mark.alpha, 255) << "a stall mark is opaque";
        }
    }
}

// One fade is its own quartiles, so its slowest step sets the band's top; the scale still reaches the buffer period.
TEST(ChartLayoutTest, AudioBufferReferenceSitsAtItsTimeOnAScaleThatAlwaysReachesIt) {
    // Up to 2667 µs the buffer period decides and the scale ends at 3 ms. Beyond that the step
    // does: 3.1 ms needs 3.5, and a step of ten seconds needs 10000.
    const struct {
        std::int64_t highestStepMicroseconds;
        const wchar_t* scaleTop;
    } cases[] = {{0, L"3"}, {1000, L"3"}, {2500, L"3"}, {2667, L"3"}, {3100, L"3.5"}, {10'000'000, L"10000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highestStepMicroseconds << " us");
        const ChartLayout layout =
            LayOut({Fade(false, [&](int step) { return step == 200 ? c.highestStepMicroseconds : 0; })});
        EXPECT_EQ(layout.millisecondTicks.back().label.text, c.scaleTop);
        // Asserted because the optional is dereferenced on the next line.
        ASSERT_TRUE(layout.audioBufferReference.has_value());
        const auto& reference = *layout.audioBufferReference;
        // At least two dashes, since a single one would be a solid line.
        ASSERT_GE(reference.dashes.size(), 2u);
        // Samples divided by kilohertz give milliseconds: 128 / 48 = 2.667.
        const double y = ExpectedY(layout.millisecondTicks, 128.0 / 48.0);
        for (const auto& dash : reference.dashes) {
            EXPECT_NEAR(dash.from.y, y, 1.0);
            EXPECT_EQ(dash.to.y, dash.from.y);
            EXPECT_LT(dash.from.x, dash.to.x);
        }
        EXPECT_EQ(reference.dashes.front().from.x, layout.stepPlot.left);
        // The pattern may end in a gap, so the last dash may stop up to 10 pixels short of the
        // plot's last column.
        EXPECT_GE(reference.dashes.back().to.x, layout.stepPlot.right - 1 - 10);
        EXPECT_EQ(reference.label.text, L"128 samples at 48 kHz (2.667 ms)");
    }
}

// The time axis reaches the longest fade of the row and no further, whatever the steps within the fades.
TEST(ChartLayoutTest, FadeTimeAxisEndsAtTheFirstTickPastTheLongestFade) {
    const struct {
        // A fade that lies exactly on a tick needs no further one: 600 ms ends the axis at 600,
        // while 730 goes on to 800 and 1234 to 1400.
        std::vector<std::int64_t> fadeMilliseconds;  // on, off, on, ...
        const wchar_t* axisTop;
    } cases[] = {
        {{130, 730}, L"800"},
        {{600, 130, 150}, L"600"},
        {{1234}, L"1400"},
        {{2, 3}, L"3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeMilliseconds.size() << " fades");
        std::vector<FadeRecord> series;
        for (std::size_t i = 0; i < c.fadeMilliseconds.size(); ++i) {
            // All but a millisecond in one step, beyond the buffer period for all but the shortest fades.
            const std::int64_t microseconds = c.fadeMilliseconds[i] * 1000;
            // For a fade of 730 ms the step at index 7 takes 729,000 µs, the next one 1000 µs and
            // the others nothing. The total is what the axis must follow, not the shape of the
            // fade.
            series.push_back(
                Fade(i % 2 == 0, [=](int step) { return step == 7 ? microseconds - 1000 : step == 8 ? 1000 : 0; }));
        }
        const ChartLayout layout = LayOut(series);
        EXPECT_EQ(layout.fadeTimeTicks.back().label.text, c.axisTop);
        EXPECT_EQ(layout.fadeTimeTicks.front().label.text, L"0");
    }
}

TEST(ChartLayoutTest, MedianMarkAndLabelSitAtTheMedianFadeTime) {
    // Sorted, the on fades take 100, 200 and 400 ms with a median of 200, and the off fades 100,
    // 300, 500 and 700 ms with a median of (300 + 500) / 2 = 400. Both medians fall on a tick, so
    // positions can be compared exactly.
    const ChartLayout layout = LayOut(
        {FadeTaking(false, 100'000), FadeTaking(true, 400'000), FadeTaking(false, 300'000), FadeTaking(true, 200'000),
         FadeTaking(false, 700'000), FadeTaking(true, 100'000), FadeTaking(false, 500'000)});
    ASSERT_EQ(layout.fadeRows.size(), 2u);
    const struct {
        const wchar_t* tick;
        const wchar_t* label;
    } expected[] = {{L"200", L"median 200 ms"}, {L"400", L"median 400 ms"}};
    // Row 0 is on and row 1 is off, although the series starts with an off fade.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = layout.fadeRows[i];
        const int x = TickLabelled(layout.fadeTimeTicks, expected[i].tick).mark.from.x;
        EXPECT_EQ(row.medianMark.from.x, x);
        EXPECT_EQ(row.medianMark.to.x, x);
        // The mark starts above the dots' centre line and ends below it, so it crosses the row.
        EXPECT_LT(row.medianMark.from.y, row.dots.front().centre.y);
        EXPECT_GT(row.medianMark.to.y, row.dots.front().centre.y);
        EXPECT_EQ(row.medianLabel.text, expected[i].label);
    }
    // Dots keep the order of the series: the first on fade took 400 ms, although it is the longest
    // of its state.
    EXPECT_EQ(layout.fadeRows[0].dots[0].centre.x, TickLabelled(layout.fadeTimeTicks, L"400").mark.from.x);
}

// A hundred fades of each state, taking turns fade by fade, in four batches of 25 whose ranks are dealt like cards
// (the fade at place i of its state holds the sorted place 4 (i mod 25) + i div 25), so that the batches' mean
// ranks barely differ and the design effect is held at 1: k = floor(50.5 - t(0.975, 3) x 10 / 2) = 34 with
// t = 3.182446, the 34th lowest to the 34th highest. Each state's times are a third low, a third middle and a
// third high, so those ranks fall on the middle and the high time.
TEST(ChartLayoutTest, MedianIntervalIsABracketUnderTheDotsFromEndToEnd) {
    const auto dealt = [](std::int64_t low, std::int64_t middle, std::int64_t high, int place) {
        // Place 0 holds sorted place 0, place 1 holds 4 and place 25, the first of the second
        // batch, holds 1. Each batch thus gets every fourth value of the sorted list.
        const int sorted = 4 * (place % 25) + place / 25;
        // Sorted places count from 0, so the 34th lowest is place 33, the first middle time, and
        // the 34th highest is place 66, the first high time. One rank lower at either end would
        // give a different time and fail. The factor turns milliseconds into microseconds.
        return 1000 * (sorted < 33 ? low : sorted < 66 ? middle : high);
    };
    std::vector<FadeRecord> series;
    // The two states alternate, so a fade's place within its state is i, while its place in the
    // series is 2i or 2i + 1.
    for (int i = 0; i < 100; ++i) {
        series.push_back(FadeTaking(true, dealt(100, 300, 600, i)));
        series.push_back(FadeTaking(false, dealt(200, 400, 700, i)));
    }
    const ChartLayout layout = LayOut(series);
    ASSERT_EQ(layout.fadeRows.size(), 2u);
    const struct {
        const wchar_t* lowerTick;
        const wchar_t* upperTick;
    } expected[] = {{L"300", L"600"}, {L"400", L"700"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const auto& row = layout.fadeRows[i];
        // Checked before the optional is dereferenced; a hundred fades are enough for an interval.
        ASSERT_TRUE(row.medianInterval);
        const auto& bracket = *row.medianInterval;
        const int lower = TickLabelled(layout.fadeTimeTicks, expected[i].lowerTick).mark.from.x;
        const int upper = TickLabelled(layout.fadeTimeTicks, expected[i].upperTick).mark.from.x;
        EXPECT_EQ(bracket.bar.from.x, lower);
        EXPECT_EQ(bracket.bar.to.x, upper);
        EXPECT_EQ(bracket.lowerEnd.from.x, lower);
        EXPECT_EQ(bracket.lowerEnd.to.x, lower);
        EXPECT_EQ(bracket.upperEnd.from.x, upper);
        EXPECT_EQ(bracket.upperEnd.to.x, upper);
        const ChartPoint dot = row.dots.front().centre;
        const int radius = row.dots.front().radius;
        EXPECT_EQ(bracket.bar.from.y, bracket.bar.to.y);
        // Rows count downwards, so greater means lower: the bar must clear the lower edge of the
        // dots, not just their centre.
        EXPECT_GT(bracket.bar.from.y, dot.y + radius) << "the bar runs through the dots";
        EXPECT_GT(bracket.lowerEnd.from.y, dot.y + radius);
        // The end strokes start above the bar and stop on it, still below the dots, so the bracket
        // opens upwards.
        EXPECT_LT(bracket.lowerEnd.from.y, bracket.bar.from.y) << "the ends do not turn up";
        EXPECT_EQ(bracket.lowerEnd.to.y, bracket.bar.from.y);
        EXPECT_EQ(bracket.upperEnd.from.y, bracket.lowerEnd.from.y);
    }
}

TEST(ChartLayoutTest, NoMedianIntervalWithFewerThanAHundredFades) {
    std::vector<FadeRecord> series;
    // 37 and 500 have no common factor, so the 99 times are all different and lie between 100 and
    // 599 ms.
    for (int i = 0; i < 99; ++i) series.push_back(FadeTaking(true, (100 + (37 * i) % 500) * 1000));
    EXPECT_FALSE(LayOut(series).fadeRows.at(0).medianInterval);
    // This is the hundredth fade, the one that makes the interval appear.
    series.push_back(FadeTaking(true, 300'000));
    EXPECT_TRUE(LayOut(series).fadeRows.at(0).medianInterval);
}

TEST(ChartLayoutTest, MedianLabelKeepsFourDigitsInTheDecimalSymbolGiven) {
    const struct {
        // Four significant digits without trailing zeros: the mean of 150.001 and 150.002 ms
        // becomes 150, not 150.0. The whole part is never shortened, so 12345.6785 ms is rounded
        // to 12346 and keeps five digits.
        std::vector<std::int64_t> fadeMicroseconds;
        const wchar_t* decimalSymbol;
        const wchar_t* expected;
    } cases[] = {
        {{182'400}, L".", L"median 182.4 ms"},
        {{182'400}, L",", L"median 182,4 ms"},
        {{150'001, 150'002}, L".", L"median 150 ms"},
        {{1'234'567}, L".", L"median 1235 ms"},
        {{12'345'678, 12'345'679}, L".", L"median 12346 ms"},
        {{130'000, 130'001}, L".", L"median 130 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeMicroseconds.front() << " us");
        std::vector<FadeRecord> series;
        for (const std::int64_t microseconds : c.fadeMicroseconds) series.push_back(FadeTaking(true, microseconds));
        reports::ChartInput input = Input();
        // Replaces the symbol alone, so the window and the font stay the same in all cases.
        input.decimalSymbol = c.decimalSymbol;
        EXPECT_EQ(LayOut(series, input).fadeRows.at(0).medianLabel.text, c.expected);
    }
    // The two fades take 0 and 3 µs, so the median is far below a millisecond. It must still show
    // as 0.001 ms and not as 0.
    const std::vector<FadeRecord> tiny{EvenFade(true, 0), Fade(true, [](int step) { return step == 0 ? 3 : 0; })};
    EXPECT_EQ(LayOut(tiny).fadeRows.at(0).medianLabel.text, L"median 0.001 ms");
}

// The row's dot and the interval are the analysis' own, not worked out again: here they differ from the fades'.
TEST(ChartLayoutTest, FadeRowShowsTheMedianAndIntervalOfTheAnalysis) {
    std::vector<FadeRecord> series;
    // The true median of these six is (300 + 400) / 2 = 350 ms, and six fades are too few for an
    // interval.
    for (const std::int64_t milliseconds : {300, 100, 600, 200, 500, 400}) series.push_back(FadeTaking(true, milliseconds * 1000));
    timing::SeriesAnalysis analysis = timing::AnalyseSeries(series, {});
    ASSERT_EQ(analysis.states.size(), 1u);
    // Both values are in microseconds and replace what the analysis found. A layout that worked
    // them out from the fades would write "median 350 ms" and draw no bracket.
    analysis.states[0].summary.median = 200'000;
    analysis.states[0].medianInterval = timing::FadeTimeInterval{150'000, 300'000};
    const ChartLayout layout = reports::LayOutChart(analysis, L"Series 3", Input());
    const auto& row = layout.fadeRows.at(0);
    EXPECT_EQ(row.medianLabel.text, L"median 200 ms");
    EXPECT_NEAR(row.medianMark.from.x, ExpectedX(layout.fadeTimeTicks, 200), 1.0);
    ASSERT_TRUE(row.medianInterval);
    EXPECT_NEAR(row.medianInterval->bar.from.x, ExpectedX(layout.fadeTimeTicks, 150), 1.0);
    EXPECT_NEAR(row.medianInterval->bar.to.x, ExpectedX(layout.fadeTimeTicks, 300), 1.0);
}

// Settling fades are no part of the analysis, so the chart leaves them out too.
TEST(ChartLayoutTest, RowsHoldTheCountedFadesOnly) {
    std::vector<FadeRecord> series{FadeTaking(true, 100'000), FadeTaking(false, 200'000), FadeTaking(false, 900'000),
                                   FadeTaking(true, 300'000)};
    // This marks the off fade of 900 ms. With it left out, one off fade remains and the longest
    // counted fade is 300 ms, where the time axis must end; had it been counted, the axis would
    // reach at least 900.
    series[2].settling = true;
    const ChartLayout layout = LayOut(series);
    ASSERT_EQ(layout.fadeRows.size(), 2u);
    EXPECT_EQ(layout.fadeRows[0].dots.size(), 2u);
    EXPECT_EQ(layout.fadeRows[1].dots.size(), 1u);
    EXPECT_EQ(layout.fadeTimeTicks.back().label.text, L"300");
}

// One dot per probed fade at its worst lateness, in its state's colour, on a scale that always reaches the buffer
// period, where a dashed line runs up the plot; a state the probe never ran under has no row.
TEST(ChartLayoutTest, AudioRowsPutEachProbedFadeAtItsWorstLatenessAgainstTheBufferPeriod) {
    const struct {
        // The scale covers the larger of the worst lateness and the buffer period. With the period
        // of 2.667 ms a lateness of 4 ms takes it to 4 and none at all to 3; a period of 5.805 ms
        // takes it to 6 and one of 85.33 ms to 90.
        std::vector<std::int64_t> onLateness, offLateness;  // -1: not probed
        timing::AudioBufferSetting buffer;
        const wchar_t* scaleTop;
        const wchar_t* referenceLabel;
    } cases[] = {
        {{100, 200, 50}, {900, 4000, 1500}, {}, L"4", L"128 samples at 48 kHz (2.667 ms)"},
        {{0, 0}, {0, 0}, {}, L"3", L"128 samples at 48 kHz (2.667 ms)"},
        {{12'000}, {-1, -1}, {}, L"12", L"128 samples at 48 kHz (2.667 ms)"},
        {{-1}, {300, 700}, *timing::AudioBufferSetting::Make(256, 44100), L"6", L"256 samples at 44.1 kHz (5.805 ms)"},
        {{1000, -1, 3000}, {}, *timing::AudioBufferSetting::Make(4096, 48000), L"90", L"4096 samples at 48 kHz (85.33 ms)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onLateness.size() << " on, " << c.offLateness.size() << " off, scale to "
                                        << std::string(c.scaleTop, c.scaleTop + std::wcslen(c.scaleTop)));
        std::vector<FadeRecord> series;
        std::vector<std::vector<double>> expected(2);  // on, off, in milliseconds
        for (const bool on : {true, false}) {
            for (const std::int64_t lateness : on ? c.onLateness : c.offLateness) {
                // A fade that was not probed stays in the series, so it counts for the other plots
                // but must not get a dot here. A lateness of 0 is a measurement and does get one.
                series.push_back(lateness < 0 ? EvenFade(on, 500) : Probed(EvenFade(on, 500), lateness));
                if (lateness >= 0) expected[on ? 0 : 1].push_back(lateness / 1000.0);
            }
        }
        const ChartLayout layout = LayOut(series, Input(), c.buffer);

        EXPECT_EQ(layout.latenessTicks.back().label.text, c.scaleTop);
        // Counts rows, not states: it moves on just for states with a probed fade, so off can be
        // row 0 where on was never probed.
        std::size_t row = 0;
        for (const bool on : {true, false}) {
            const auto& lateness = expected[on ? 0 : 1];
            if (lateness.empty()) continue;
            ASSERT_LT(row, layout.audioRows.size());
            const auto& audioRow = layout.audioRows[row++];
            EXPECT_EQ(audioRow.compositionOn, on);
            EXPECT_EQ(audioRow.name.text, on ? L"Aero Glass on" : L"Aero Glass off");
            ASSERT_EQ(audioRow.dots.size(), lateness.size());
            // The dots are expected in the order of the series, each at its own lateness and all
            // at the same height.
            for (std::size_t i = 0; i < lateness.size(); ++i) {
                EXPECT_NEAR(audioRow.dots[i].centre.x, ExpectedX(layout.latenessTicks, lateness[i]), 1.0);
                EXPECT_EQ(audioRow.dots[i].centre.y, audioRow.dots[0].centre.y);
                EXPECT_EQ(audioRow.dots[i].colour, on ? reports::kGlassOnColour : reports::kGlassOffColour);
            }
        }
        EXPECT_EQ(layout.audioRows.size(), row) << "a row for a state the probe did not run under";
        if (layout.audioRows.size() == 2) {
            // With both states present, on lies above off, as in the rows of fade times.
            EXPECT_LT(layout.audioRows[0].dots[0].centre.y, layout.audioRows[1].dots[0].centre.y);
        }

        ASSERT_TRUE(layout.audioLatenessReference.has_value());
        const auto& reference = *layout.audioLatenessReference;
        ASSERT_GE(reference.dashes.size(), 2u);
        // The line's place follows from the case's own buffer setting: 256 samples at 44.1 kHz put
        // it at 5.805 ms.
        const double periodX = ExpectedX(layout.latenessTicks, c.buffer.PeriodMicroseconds() / 1000.0);
        for (const auto& dash : reference.dashes) {
            EXPECT_NEAR(dash.from.x, periodX, 1.0);
            EXPECT_EQ(dash.to.x, dash.from.x);
            EXPECT_LT(dash.from.y, dash.to.y);
        }
        EXPECT_EQ(reference.dashes.front().from.y, layout.audioPlot.top);
        // As in the step plot, the dash pattern may end in a gap of up to 10 pixels before the
        // edge.
        EXPECT_GE(reference.dashes.back().to.y, layout.audioPlot.bottom - 1 - 10);
        EXPECT_EQ(reference.label.text, c.referenceLabel);
        // The audio plot lies below the fade plot and shares its left and right edges, so the two
        // line up.
        EXPECT_GT(layout.audioPlot.top, layout.fadePlot.bottom);
        EXPECT_EQ(layout.audioPlot.left, layout.fadePlot.left);
        EXPECT_EQ(layout.audioPlot.right, layout.fadePlot.right);
    }
}

TEST(ChartLayoutTest, NoAudioPlotWhereTheProbeNeverRan) {
    const ChartLayout layout = LayOut({EvenFade(true, 500), EvenFade(false, 700)});
    EXPECT_TRUE(layout.audioRows.empty());
    EXPECT_FALSE(layout.audioLatenessReference);
    EXPECT_TRUE(layout.latenessTicks.empty());
    // Without probed fades the plot has no height at all, which leaves its room to the others.
    EXPECT_EQ(layout.audioPlot.bottom - layout.audioPlot.top, 0);
    for (const auto& text : layout.texts) EXPECT_EQ(text.text.find(L"audio"), std::wstring::npos);
}

// Where the window is too low for it, the audio plot gives way to the step plot; the caption gets shorter as the
// plot gets narrower.
TEST(ChartLayoutTest, AudioPlotGivesWayInAChartTooLowForIt) {
    // Both states are probed, so a chart with enough room shows two rows.
    const std::vector<FadeRecord> series{Probed(EvenFade(true, 500), 1000), Probed(EvenFade(false, 600), 3000)};
    const struct {
        reports::ChartInput input;
        std::size_t rows;
        const wchar_t* caption;
    } cases[] = {
        {Input(800, 600), 2, L"Worst lateness of the audio thread in each fade (ms)"},
        {Input(800, 350), 0, L"Fade time (ms)"},
        {Input(480, 360, 1.0, 12), 0, L"Fade time (ms)"},
        {Input(480, 480, 1.0, 12), 2, L"Audio thread's worst lateness (ms)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.width << "x" << c.input.height);
        const ChartLayout layout = LayOut(series, c.input);
        EXPECT_EQ(layout.audioRows.size(), c.rows);
        // The reference line comes and goes with the rows; on its own it would have no scale to
        // stand on.
        EXPECT_EQ(layout.audioLatenessReference.has_value(), c.rows > 0);
        // The lowest text is the caption of the lowest plot.
        const auto caption = std::max_element(layout.texts.begin(), layout.texts.end(),
                                              [](const auto& a, const auto& b) { return a.anchor.y < b.anchor.y; });
        // Guards the dereference below, since an empty list of texts would give the end iterator.
        ASSERT_NE(caption, layout.texts.end());
        EXPECT_EQ(caption->text, c.caption);
        // Whatever is dropped or kept, the step plot keeps the height of four lines of text: 64
        // pixels with the font height of 16, 48 with 12.
        EXPECT_GE(layout.stepPlot.bottom - layout.stepPlot.top, 4 * c.input.fontHeight);
    }
}

// Checks the rules that hold for any layout, whatever its series or window. It uses expectations
// and no assertions, so one run reports each violation; the caller's trace says which series and
// window it belongs to.
void ExpectEverythingInPlace(const ChartLayout& layout, const reports::ChartInput& input) {
    for (const auto& profile : layout.profiles) {
        for (const ChartPoint point : profile.median.points) EXPECT_TRUE(Inside(layout.stepPlot, point));
        for (const ChartPoint point : profile.band.points) EXPECT_TRUE(Inside(layout.stepPlot, point));
        for (const auto& stall : profile.stalls) EXPECT_TRUE(Inside(layout.stepPlot, stall.centre));
        for (const auto& mark : profile.stallsAboveScale) {
            for (const ChartPoint point : mark.points) EXPECT_TRUE(Inside(layout.stepPlot, point));
        }
    }
    if (layout.audioBufferReference) {
        for (const auto& dash : layout.audioBufferReference->dashes) {
            EXPECT_TRUE(Inside(layout.stepPlot, dash.from) && Inside(layout.stepPlot, dash.to));
        }
        const ChartRect label = TextBounds(layout.audioBufferReference->label, input);
        // The line is horizontal, so its first dash gives the row for all of them.
        const int lineY = layout.audioBufferReference->dashes.front().from.y;
        EXPECT_TRUE(Contains(layout.stepPlot, label));
        // The label may lie on either side of the line. Its bottom is exclusive, so a label whose
        // bottom equals the line's row still does not touch it.
        EXPECT_TRUE(label.bottom <= lineY || lineY < label.top) << "label crosses the reference line";
    }
    for (const auto& row : layout.fadeRows) {
        for (const auto& dot : row.dots) {
            // A dot covers its centre and the radius on both sides. The rectangle is half-open,
            // hence the + 1: a radius of 3 at x = 10 covers columns 7 to 13, so the box is 7 to
            // 14.
            const ChartRect box{dot.centre.x - dot.radius, dot.centre.y - dot.radius, dot.centre.x + dot.radius + 1,
                                dot.centre.y + dot.radius + 1};
            EXPECT_TRUE(Contains(layout.fadePlot, box));
        }
        EXPECT_TRUE(Inside(layout.fadePlot, row.medianMark.from) && Inside(layout.fadePlot, row.medianMark.to));
        // Series with few fades have no interval, so there is a bracket to check just where one
        // was laid out.
        if (row.medianInterval) {
            for (const auto* line : {&row.medianInterval->bar, &row.medianInterval->lowerEnd, &row.medianInterval->upperEnd}) {
                EXPECT_TRUE(Inside(layout.fadePlot, line->from) && Inside(layout.fadePlot, line->to));
            }
        }
        EXPECT_TRUE(Contains(layout.fadePlot, TextBounds(row.medianLabel, input)));
    }
    for (const auto& row : layout.audioRows) {
        for (const auto& dot : row.dots) {
            const ChartRect box{dot.centre.x - dot.radius, dot.centre.y - dot.radius, dot.centre.x + dot.radius + 1,
                                dot.centre.y + dot.radius + 1};
            EXPECT_TRUE(Contains(layout.audioPlot, box));
        }
    }
    if (layout.audioLatenessReference) {
        for (const auto& dash : layout.audioLatenessReference->dashes) {
            EXPECT_TRUE(Inside(layout.audioPlot, dash.from) && Inside(layout.audioPlot, dash.to));
        }
        const ChartRect label = TextBounds(layout.audioLatenessReference->label, input);
        EXPECT_TRUE(Contains(layout.audioPlot, label));
        for (const auto& row : layout.audioRows) {
            // The label stands above the rows. The dots of a row share one height, so the first
            // one speaks for them all.
            EXPECT_LE(label.bottom, row.dots.front().centre.y - row.dots.front().radius) << "label over the dots";
        }
    }
    for (const auto& axis : layout.axes) {
        // Only the start of an axis is checked: it must lie in one of the three plots.
        EXPECT_TRUE(Inside(layout.stepPlot, axis.from) || Inside(layout.fadePlot, axis.from) ||
                    Inside(layout.audioPlot, axis.from));
    }
    const ChartRect area{0, 0, input.width, input.height};
    EXPECT_LE(layout.stepPlot.bottom, layout.fadePlot.top);
    // The order is checked just where the audio plot exists, because without rows it has no
    // height.
    if (!layout.audioRows.empty()) {
        EXPECT_LE(layout.fadePlot.bottom, layout.audioPlot.top);
    }
    // A copy that gathers the labels and names of all parts of the chart, so that one loop at the
    // end can hold them to the window.
    std::vector<reports::ChartText> texts = layout.texts;
    for (const auto* ticks : {&layout.stepTicks, &layout.millisecondTicks, &layout.fadeTimeTicks, &layout.latenessTicks}) {
        for (std::size_t i = 0; i < ticks->size(); ++i) {
            texts.push_back((*ticks)[i].label);
            if (i == 0) continue;
            const ChartRect previous = TextBounds((*ticks)[i - 1].label, input);
            const ChartRect current = TextBounds((*ticks)[i].label, input);
            // Ticks run from left to right or from bottom to top, so the next label must start to
            // the right of the previous one or end above it. One rule thus serves both kinds of
            // axis.
            EXPECT_TRUE(previous.right <= current.left || current.bottom <= previous.top) << "tick labels overlap";
        }
    }
    for (const auto& entry : layout.legend) texts.push_back(entry.label);
    for (const auto& row : layout.fadeRows) texts.push_back(row.name);
    for (const auto& row : layout.audioRows) texts.push_back(row.name);
    for (const auto& text : texts) {
        EXPECT_TRUE(Contains(area, TextBounds(text, input))) << std::string(text.text.begin(), text.text.end());
    }
}

TEST(ChartLayoutTest, EverythingDrawnStaysInsideItsPlotAndTextsInsideTheArea) {
    std::vector<FadeRecord> compare;
    for (int i = 0; i < 40; ++i) {
        // Forty fades taking turns, with steps scattered over 500 to 1399 µs, all below the buffer
        // period. The pattern is computed, not random, so a failure can be repeated.
        compare.push_back(Fade(i % 2 == 0, [i](int step) { return 500 + (step * 37 + i * 101) % 900; }));
    }
    std::vector<FadeRecord> outlier = compare;
    // The slow step is the last one, so its mark lies at the right edge of the plot, where it
    // could most easily stick out.
    outlier.push_back(Fade(true, [](int step) { return step == 255 ? 30'000'000 : 600; }));
    std::vector<FadeRecord> stalls = compare;
    // Steps 0, 50, 100, 150, 200 and 250 stall for 2.8, 4.8, 3.8, 2.8, 4.8 and 3.8 ms. On a scale
    // to 3 ms that gives both points and marks on the top edge, the first point right at the left
    // edge.
    stalls.push_back(Fade(false, [](int step) { return step % 50 == 0 ? 2'800 + 1'000 * (step % 3) : 700; }));
    std::vector<FadeRecord> probed;
    // The lateness grows with the square of the place, from 0 to 39 x 39 x 40 = 60,840 µs, so the
    // dots crowd at the left and spread out to the right.
    for (std::size_t i = 0; i < compare.size(); ++i) probed.push_back(Probed(compare[i], static_cast<std::int64_t>(i * i * 40)));
    std::vector<FadeRecord> probedOn = probed;
    // Takes the probe away from the off fades, which leaves the audio plot with a single row.
    for (FadeRecord& fade : probedOn) fade.audio.probed = fade.audio.probed && fade.compositionOn;
    // Besides the mixed series these are extremes: steps of no time at all, of 4 µs and of ten
    // seconds, a lateness of 0, and one of 30 s beside one of 1 µs.
    const std::vector<std::vector<FadeRecord>> seriesList{
        {EvenFade(true, 730)},
        {EvenFade(true, 2700)},
        {EvenFade(false, 0), EvenFade(false, 0)},
        {EvenFade(true, 4), EvenFade(false, 4)},
        {EvenFade(false, 10'000'000), EvenFade(true, 9'000'000)},
        compare,
        outlier,
        stalls,
        probed,
        probedOn,
        {Probed(EvenFade(true, 4), 0)},
        {Probed(EvenFade(false, 700), 30'000'000), Probed(EvenFade(true, 700), 1)},
    };
    // The default window, two larger ones at double and one and a half scale, a small one, one
    // with very wide characters and one too low for the audio plot.
    const reports::ChartInput inputs[] = {Input(),
                                          Input(1600, 1200, 2.0, 32),
                                          Input(1200, 900, 1.5, 24),
                                          Input(480, 360, 1.0, 12),
                                          Input(640, 480, 1.0, 16, 16),
                                          Input(800, 350, 1.0, 16)};
    // Each of the twelve series is laid out in each of the six windows, 72 layouts in all.
    for (const auto& input : inputs) {
        for (std::size_t i = 0; i < seriesList.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "series " << i << " in " << input.width << "x" << input.height);
            ExpectEverythingInPlace(LayOut(seriesList[i], input), input);
        }
    }
}

}  // namespace
