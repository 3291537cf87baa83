/*
 * Turns an analysed series into the geometry of a chart: rectangles, lines, dots and texts in
 * pixels, with their colours, and nothing drawn. ChartBuilder first condenses each composition
 * state that has fades into a StateSummary in milliseconds. Build then has PlaceFrames settle the
 * plot rectangles and the axis scales, and the panel methods turn the summaries into marks through
 * PixelMaps made from them. PlaceFrames therefore has to run before any panel is added; it also
 * decides whether there is room for the audio plot. Text widths come from the caller's textWidth,
 * so the layout follows the font in use.
 */
#include "reports/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/DecimalText.h"
#include "reports/BufferPeriod.h"
#include "reports/ChartScale.h"
#include "timing/Median.h"
#include "timing/SeriesStatistics.h"

namespace reports {
namespace {

// Upper limits only: a small plot asks for fewer intervals, one for every two lines of text in
// height or every three font heights in width.
constexpr int kMaxMillisecondIntervals = 8;
constexpr int kMaxFadeTimeIntervals = 10;
// The audio plot is left out of a chart too low to keep the step plot this many lines of text high beside it.
constexpr int kLeastStepPlotLinesBesideAudio = 4;

// Every measure of the chart in pixels, worked out once by SizesFor. None is below 1, which the
// divisions by the font height and the dash loops, which advance by dash and dashGap, depend on.
struct Sizes {
    int font = 1;
    int pad = 1;
    int gap = 1;
    int tick = 1;
    int axis = 1;
    int profile = 1;
    int dot = 1;
    int stall = 1;
    int stallMark = 1;  // half the base of a triangle for stalls above the scale
    int dash = 1;
    int dashGap = 1;
    int mark = 1;
    int swatch = 1;
    int row = 1;
    int audioRow = 1;
    int xAxisText = 1;  // from the bottom of a plot to the top of its caption
};

// Rounds to the nearest pixel but never to nothing: at a scale of 1.5 a width of 4 becomes 6, and
// at 0.25 a width of 1 stays 1, so thin lines do not vanish.
int Scaled(double pixels, double dpiScale) { return std::max(1, static_cast<int>(std::lround(pixels * dpiScale))); }

Sizes SizesFor(const ChartInput& input) {
    // A scale of zero or less counts as 1, so the chart keeps its usual proportions.
    const double scale = input.dpiScale > 0.0 ? input.dpiScale : 1.0;
    Sizes sizes;
    sizes.font = std::max(1, input.fontHeight);
    sizes.pad = Scaled(8, scale);
    sizes.gap = Scaled(4, scale);
    sizes.tick = Scaled(4, scale);
    sizes.axis = Scaled(1, scale);
    sizes.profile = Scaled(2, scale);
    sizes.dot = Scaled(3, scale);
    sizes.stall = Scaled(1, scale);
    sizes.stallMark = Scaled(4, scale);
    sizes.dash = Scaled(6, scale);
    sizes.dashGap = Scaled(4, scale);
    sizes.mark = Scaled(2, scale);
    sizes.swatch = std::max(1, sizes.font * 2 / 3);
    // From the top: a gap, the median's label, a gap, the band of dots and median mark, and a gap.
    // With a font height of 16 and a scale of 1 that is 12 + 16 + 16 = 44 pixels. AddFadePanel
    // takes the row apart in the same way, so the two have to change together.
    sizes.row = 3 * sizes.gap + sizes.font + std::max(sizes.font, 4 * sizes.dot);
    sizes.audioRow = 2 * sizes.gap + std::max(sizes.font, 4 * sizes.dot);
    // HorizontalTicks starts its ticks on the plot's last pixel row, hence the 1 taken off. Its
    // labels begin half a gap below the ticks, which leaves the rest of the gap between the labels
    // and the caption.
    sizes.xAxisText = sizes.tick + sizes.gap + sizes.font - 1;
    return sizes;
}

// One step that took longer than the audio buffer period. The step counts from 0, as the profile
// vectors do, while the axis labels count from 1.
struct Stall {
    int step = 0;
    double milliseconds = 0.0;
};

// Milliseconds, all in one place, for one composition state.
struct StateSummary {
    bool compositionOn = false;
    // One entry for each step, at the step's own index: the lower edge of the band, the median
    // line and the upper edge.
    std::vector<double> lowerQuartileStep, medianStep, upperQuartileStep;
    std::vector<Stall> stalls;
    std::vector<double> fadeTimes;
    double medianFadeTime = 0.0;
    std::optional<timing::FadeTimeInterval> medianInterval;  // microseconds, as the series report gives it
    std::vector<double> worstLateness;  // of the fades the audio probe ran during
};

double Milliseconds(std::int64_t microseconds) { return static_cast<double>(microseconds) / 1000.0; }

// The step profile is the chart's own; the fade times, median and interval are the analysis', as the memo has them.
StateSummary Summarise(std::span<const timing::FadeRecord> counted, const timing::StateAnalysis& state,
                       timing::AudioBufferSetting bufferSetting) {
    // Pointers into the caller's records, so no fade is copied; they are used only within this
    // call.
    std::vector<const timing::FadeRecord*> fades;
    for (const timing::FadeRecord& fade : counted) {
        if (fade.compositionOn == state.compositionOn) fades.push_back(&fade);
    }
    StateSummary summary;
    summary.compositionOn = state.compositionOn;
    // One slot for each fade of this state, filled anew with that step's times on every pass of
    // the loop.
    std::vector<std::int64_t> buffer(fades.size());
    for (int step = 0; step < timing::kFadeSteps; ++step) {
        std::transform(fades.begin(), fades.end(), buffer.begin(),
                       [step](const timing::FadeRecord* fade) { return timing::StepMicroseconds(*fade, step); });
        for (const std::int64_t microseconds : buffer) {
            // The comparison is made on the measured microseconds, before they are turned into a
            // fractional number of milliseconds.
            if (bufferSetting.PeriodExceededBy(microseconds)) summary.stalls.push_back({step, Milliseconds(microseconds)});
        }
        // The band's edges are step times that were measured, found as every percentile of the program is.
        summary.lowerQuartileStep.push_back(Milliseconds(timing::NearestRankPercentile(buffer, 25)));
        summary.upperQuartileStep.push_back(Milliseconds(timing::NearestRankPercentile(buffer, 75)));
        summary.medianStep.push_back(Milliseconds(timing::Median(buffer)));
    }
    for (const std::int64_t microseconds : state.fadeMicroseconds) summary.fadeTimes.push_back(Milliseconds(microseconds));
    summary.medianInterval = state.medianInterval;
    summary.medianFadeTime = Milliseconds(state.summary.median);
    for (const timing::FadeRecord* fade : fades) {
        // Fades without the probe add nothing, so this list can be empty for a state that has
        // fades; such a state gets a fade row but no audio row.
        if (fade->audio.probed) summary.worstLateness.push_back(Milliseconds(fade->audio.worstLatenessMicroseconds));
    }
    return summary;
}

// Four significant digits, but no finer than the microsecond the readings resolve.
std::wstring MillisecondsText(double milliseconds, std::wstring_view decimalSymbol) {
    // Each further digit before the decimal symbol takes one from those after it: 2.667 keeps
    // three decimals, 123.456 keeps one and becomes 123.5, and from 1000 on there are none.
    int decimals = 3;
    for (double limit = 10.0; milliseconds >= limit && decimals > 0; limit *= 10.0) --decimals;
    const double mantissa = std::round(milliseconds * std::pow(10.0, decimals));
    return platform::DecimalText(static_cast<std::uint64_t>(mantissa), -decimals, decimalSymbol);
}

std::wstring StateName(bool compositionOn) { return compositionOn ? L"Aero Glass on" : L"Aero Glass off"; }

ChartColour StateColour(bool compositionOn) { return compositionOn ? kGlassOnColour : kGlassOffColour; }

// 0..top onto the pixels from `zero` to `full`, in either direction; values beyond either end stay at it.
struct PixelMap {
    double top = 1.0;
    int zero = 0;
    int full = 0;
    int operator()(double value) const {
        // The top must be above zero, as it divides. Zero may lie at the larger pixel, which is
        // how vertical axes grow upwards: with top 4, zero 299 and full 100, a value of 1 gives
        // 299 - 50 = 249.
        const double share = std::clamp(value / top, 0.0, 1.0);
        return zero + static_cast<int>(std::lround(share * (full - zero)));
    }
};

// Step n sits at n - 1 on an axis from 0 to 255.
PixelMap StepMap(const ChartRect& plot) { return {timing::kFadeSteps - 1.0, plot.left, plot.right - 1}; }

std::vector<AxisTick> StepAxisValues(int spacing) {
    // Step 1 is labelled besides the multiples of the spacing, so the first interval is one step
    // shorter than the others: a spacing of 64 puts labels 1, 64 and 128 at 0, 63 and 127.
    std::vector<AxisTick> values{{0.0, L"1"}};
    for (int step = spacing; step <= timing::kFadeSteps; step += spacing) {
        values.push_back({step - 1.0, platform::DecimalDigits(static_cast<std::uint64_t>(step))});
    }
    return values;
}

// Lays out one chart and is then done with: the methods append to layout_, so Build is meant to be
// called once for each object.
class ChartBuilder {
public:
    ChartBuilder(const timing::SeriesAnalysis& series, const ChartInput& input)
        : input_(input), sizes_(SizesFor(input)), buffer_(series.buffer) {
        // Glass on comes first whatever the order in the series. Profiles, rows and legend all
        // follow states_, so this fixes their order throughout the chart.
        for (const bool compositionOn : {true, false}) {
            const auto state = std::find_if(series.states.begin(), series.states.end(),
                                            [compositionOn](const auto& s) { return s.compositionOn == compositionOn; });
            // A state that is absent or has no fade times gets no summary, so the panels need no
            // case for a state without fades.
            if (state != series.states.end() && !state->fadeMicroseconds.empty()) {
                states_.push_back(Summarise(series.countedFades, *state, buffer_));
                if (!states_.back().worstLateness.empty()) ++audioRows_;
            }
        }
    }

    ChartLayout Build(std::wstring_view title) {
        layout_.texts.push_back({std::wstring(title), {sizes_.pad, sizes_.pad}, TextAlign::Left, kInkColour});
        // With nothing to plot, the title and a message in the middle are the whole layout; the
        // plots keep their initial values.
        if (states_.empty()) {
            layout_.texts.push_back({std::wstring(kNoSeriesText),
                                     {input_.width / 2, (input_.height - sizes_.font) / 2},
                                     TextAlign::Centre,
                                     kInkColour});
            return layout_;
        }
        PlaceFrames();
        AddStepPanel();
        AddFadePanel();
        if (audioRows_ > 0) AddAudioPanel();
        AddLegend();
        return layout_;
    }

private:
    int Width(std::wstring_view text) const { return input_.textWidth(text); }

    // The first text that fits in `room` pixels, or else the last and shortest.
    std::wstring FirstFitting(const std::vector<std::wstring>& texts, int room) const {
        for (const std::wstring& text : texts) {
            if (Width(text) <= room) return text;
        }
        // The list must not be empty and must run from longest to shortest. The last text is
        // returned even if it is wider than the room, so a label is never dropped.
        return texts.back();
    }

    int WidestLabel(const std::vector<AxisTick>& ticks) const {
        int widest = 0;
        for (const AxisTick& tick : ticks) widest = std::max(widest, Width(tick.label));
        return widest;
    }

    // The head of the chart stacks downwards: title, legend, caption of the millisecond axis, then
    // the step plot. With a font height of 16 and a scale of 1 these begin at 8, 28, 52 and 72.
    int LegendTop() const { return sizes_.pad + sizes_.font + sizes_.gap; }
    int MillisecondsCaptionTop() const { return LegendTop() + sizes_.font + 2 * sizes_.gap; }

    // Each plot below another starts under the caption of the one above it.
    int PlotTopBelow(int bottomAbove) const { return bottomAbove + sizes_.xAxisText + sizes_.font + 3 * sizes_.gap; }
    // A strip for the reference line's label, then the rows.
    int AudioPlotHeight() const { return audioRows_ > 0 ? sizes_.font + 2 * sizes_.gap + audioRows_ * sizes_.audioRow : 0; }

    // The lower panels have fixed heights, so they are measured first and the step plot takes what
    // is left. The widths come after the heights, because the left margin depends on the labels of
    // the millisecond scale, and that scale on the height of the step plot.
    void PlaceFrames() {
        const int rows = static_cast<int>(states_.size());
        const int stepTop = MillisecondsCaptionTop() + sizes_.font + sizes_.gap;
        // Has to add up to what PlotTopBelow and the fade rows use: two captions with their ticks
        // and labels, the space between the plots, the rows and the bottom margin.
        int belowStepPlot = 2 * (sizes_.xAxisText + sizes_.font) + 3 * sizes_.gap + rows * sizes_.row + sizes_.pad;
        const int audioPanel = audioRows_ > 0 ? sizes_.xAxisText + sizes_.font + 3 * sizes_.gap + AudioPlotHeight() : 0;
        // With a font height of 16, a scale of 1 and two states in both panels, 186 pixels go
        // below the step plot, 123 to the audio panel and 72 above, so the audio plot appears from
        // a height of 445.
        if (input_.height - belowStepPlot - audioPanel - stepTop >= kLeastStepPlotLinesBesideAudio * sizes_.font) {
            belowStepPlot += audioPanel;
        } else {
            // This one zero leaves the audio plot out everywhere: no lateness scale is worked out,
            // no rectangle is set and Build skips the panel.
            audioRows_ = 0;
        }
        // The step plot keeps at least one line of text in height. The plots below are placed from
        // this bottom edge, so in a very low chart they move down instead of overlapping it.
        const int stepBottom = std::max(stepTop + sizes_.font, input_.height - belowStepPlot);
        const int intervals = std::clamp((stepBottom - stepTop) / (2 * sizes_.font), 1, kMaxMillisecondIntervals);
        // Stalls are left out, so that one of them does not squeeze the bands flat; the buffer period is always in.
        millisecondScale_ = NiceScale(std::max(Highest(&StateSummary::upperQuartileStep), BufferPeriodMilliseconds(buffer_)),
                                      intervals, input_.decimalSymbol);

        int leftText = WidestLabel(millisecondScale_.ticks);
        // State names stand in the same column as the tick labels, so the wider of the two sets
        // the left edge that all the plots share.
        for (const StateSummary& state : states_) leftText = std::max(leftText, Width(StateName(state.compositionOn)));
        const int left = sizes_.pad + leftText + sizes_.gap / 2 + sizes_.tick;

        // The last tick label is centred on the plot's right end, and the one the final width brings may be wider.
        int rightMargin = sizes_.pad + Width(L"256") / 2;
        // The margin depends on the widest label, the labels on the scale, and the scale on the
        // width the margin leaves. The first pass starts from a guess and the second works with
        // the margin that the first one found; the margin only ever grows.
        for (int pass = 0; pass < 2; ++pass) {
            const int plotWidth = std::max(sizes_.font, input_.width - rightMargin - left);
            fadeTimeScale_ = FadeTimeScale(Highest(&StateSummary::fadeTimes), plotWidth);
            rightMargin = std::max(rightMargin, sizes_.pad + WidestLabel(fadeTimeScale_.ticks) / 2 + 1);
            if (audioRows_ == 0) continue;
            // The buffer period is always in, so that the reference line is there to read the dots against.
            latenessScale_ = FadeTimeScale(std::max(Highest(&StateSummary::worstLateness), BufferPeriodMilliseconds(buffer_)),
                                           plotWidth);
            rightMargin = std::max(rightMargin, sizes_.pad + WidestLabel(latenessScale_.ticks) / 2 + 1);
        }
        const int right = std::max(left + sizes_.font, input_.width - rightMargin);

        layout_.stepPlot = {left, stepTop, right, stepBottom};
        const int fadeTop = PlotTopBelow(stepBottom);
        layout_.fadePlot = {left, fadeTop, right, fadeTop + rows * sizes_.row};
        if (audioRows_ > 0) {
            const int audioTop = PlotTopBelow(layout_.fadePlot.bottom);
            layout_.audioPlot = {left, audioTop, right, audioTop + AudioPlotHeight()};
        }
    }

    // Takes the list as a pointer to member, so that one search serves step times, fade times and
    // lateness. Empty lists add nothing, and with no values at all the result is 0.
    double Highest(std::vector<double> StateSummary::*values) const {
        double highest = 0.0;
        for (const StateSummary& state : states_) {
            for (const double value : state.*values) highest = std::max(highest, value);
        }
        return highest;
    }

    AxisScale FadeTimeScale(double maximum, int plotWidth) const {
        // Serves the lateness axis too. It starts with as many intervals as the width suggests and
        // drops one at a time until the widest label and a font height of space fit between ticks;
        // a single interval is accepted regardless, which ends the loop. A plot 480 wide with a
        // font height of 16 starts at 10.
        for (int intervals = std::clamp(plotWidth / (3 * sizes_.font), 1, kMaxFadeTimeIntervals);; --intervals) {
            AxisScale scale = NiceScale(maximum, intervals, input_.decimalSymbol);
            // Spacing is counted from the ticks the scale really has, which need not match the
            // intervals asked for. The division needs at least two ticks.
            const int spacing = plotWidth / static_cast<int>(scale.ticks.size() - 1);
            if (intervals == 1 || WidestLabel(scale.ticks) + sizes_.font <= spacing) return scale;
        }
    }

    void AddAxes(const ChartRect& plot, const std::wstring& caption) {
        // The right and bottom of a plot are exclusive, so the axes run along the last pixel row
        // inside it and meet in this corner.
        const ChartPoint origin{plot.left, plot.bottom - 1};
        layout_.axes.push_back({{plot.left, plot.top}, origin, sizes_.axis, kInkColour});
        layout_.axes.push_back({origin, {plot.right - 1, plot.bottom - 1}, sizes_.axis, kInkColour});
        layout_.texts.push_back(
            {caption, {(plot.left + plot.right) / 2, plot.bottom + sizes_.xAxisText}, TextAlign::Centre, kInkColour});
    }

    std::vector<ChartTick> HorizontalTicks(const std::vector<AxisTick>& values, const PixelMap& map,
                                           const ChartRect& plot) const {
        // Ticks go through the caller's map and not the plot's edges, so where a panel insets its
        // dots, the ticks shift with them.
        std::vector<ChartTick> ticks;
        const int axisY = plot.bottom - 1;
        for (const AxisTick& value : values) {
            const int x = map(value.value);
            ticks.push_back({{{x, axisY}, {x, axisY + sizes_.tick}, sizes_.axis, kInkColour},
                             {value.label, {x, axisY + sizes_.tick + sizes_.gap / 2}, TextAlign::Centre, kInkColour}});
        }
        return ticks;
    }

    bool LabelsApart(const std::vector<ChartTick>& ticks) const {
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            const int room = ticks[i].mark.from.x - ticks[i - 1].mark.from.x;
            // Labels are centred on their ticks, so neighbours need half of each width plus a gap
            // between ticks: two labels 20 wide with a gap of 4 need 24 pixels. The ticks have to
            // be in order from left to right.
            if (room < (Width(ticks[i - 1].label.text) + Width(ticks[i].label.text)) / 2 + sizes_.gap) return false;
        }
        return true;
    }

    void AddStepPanel() {
        const ChartRect& plot = layout_.stepPlot;
        const PixelMap x = StepMap(plot);
        // Zero is given the bottom pixel and the top of the scale the upper one, since pixel rows
        // count downwards.
        const PixelMap y{millisecondScale_.top, plot.bottom - 1, plot.top};
        for (const StateSummary& state : states_) {
            StepProfile profile;
            profile.compositionOn = state.compositionOn;
            profile.band.fill = StateColour(state.compositionOn);
            profile.band.alpha = kBandAlpha;
            profile.median.width = sizes_.profile;
            profile.median.colour = StateColour(state.compositionOn);
            for (int step = 0; step < timing::kFadeSteps; ++step) {
                profile.median.points.push_back({x(step), y(state.medianStep[step])});
                profile.band.points.push_back({x(step), y(state.upperQuartileStep[step])});
            }
            // The loop above laid the upper edge from left to right; going back along the lower
            // edge from right to left makes the points one closed outline. In the same direction
            // the outline would cross itself.
            for (int step = timing::kFadeSteps - 1; step >= 0; --step)
                profile.band.points.push_back({x(step), y(state.lowerQuartileStep[step])});
            AddStalls(state, x, y, profile);
            layout_.profiles.push_back(std::move(profile));
        }
        AddAudioBufferReference(y(BufferPeriodMilliseconds(buffer_)));

        for (const AxisTick& value : millisecondScale_.ticks) {
            const int tickY = y(value.value);
            layout_.millisecondTicks.push_back(
                {{{plot.left - sizes_.tick, tickY}, {plot.left, tickY}, sizes_.axis, kInkColour},
                 {value.label,
                  {plot.left - sizes_.tick - sizes_.gap / 2, tickY - sizes_.font / 2},
                  TextAlign::Right,
                  kInkColour}});
        }
        // From fine to coarse, each attempt replacing the last, until the labels stand apart. If
        // none does, the ticks of the coarsest spacing stay.
        for (const int spacing : {32, 64, 128, 256}) {
            layout_.stepTicks = HorizontalTicks(StepAxisValues(spacing), x, plot);
            if (LabelsApart(layout_.stepTicks)) break;
        }
        layout_.texts.push_back({L"Milliseconds", {sizes_.pad, MillisecondsCaptionTop()}, TextAlign::Left, kInkColour});
        AddAxes(plot, L"Step");
    }

    // Thousands of stalls on a busy machine land on far fewer pixels; each pixel and each step above is drawn once.
    void AddStalls(const StateSummary& state, const PixelMap& x, const PixelMap& y, StepProfile& profile) const {
        const ChartRect& plot = layout_.stepPlot;
        const ChartColour colour = StateColour(state.compositionOn);
        std::vector<std::pair<int, int>> inScale;
        std::vector<int> aboveScale;
        for (const Stall& stall : state.stalls) {
            // A stall exactly at the top of the scale is still drawn as a dot. Higher ones need
            // only their step, as their triangles all sit at the top of the plot.
            if (stall.milliseconds > millisecondScale_.top) {
                aboveScale.push_back(stall.step);
            } else {
                inScale.emplace_back(x(stall.step), y(stall.milliseconds));
            }
        }
        // Sorting brings equal pixels together, which unique needs, as it removes only
        // neighbouring duplicates.
        std::sort(inScale.begin(), inScale.end());
        inScale.erase(std::unique(inScale.begin(), inScale.end()), inScale.end());
        for (const auto& [stallX, stallY] : inScale) profile.stalls.push_back({{stallX, stallY}, sizes_.stall, colour});
        std::sort(aboveScale.begin(), aboveScale.end());
        aboveScale.erase(std::unique(aboveScale.begin(), aboveScale.end()), aboveScale.end());
        // A triangle is as tall as its full base is wide, 8 pixels at a scale of 1, unless the
        // plot is too low for that. The base is cut at the plot's sides, so at the first and last
        // steps the triangle is lopsided but stays inside.
        const int baseY = std::min(plot.top + 2 * sizes_.stallMark, plot.bottom - 1);
        for (const int step : aboveScale) {
            const int apexX = x(step);
            const int baseLeft = std::max(plot.left, apexX - sizes_.stallMark);
            const int baseRight = std::min(plot.right - 1, apexX + sizes_.stallMark);
            profile.stallsAboveScale.push_back({{{apexX, plot.top}, {baseRight, baseY}, {baseLeft, baseY}}, colour});
        }
    }

    void AddAudioBufferReference(int y) {
        const ChartRect& plot = layout_.stepPlot;
        AudioBufferReference reference;
        for (int x = plot.left; x < plot.right; x += sizes_.dash + sizes_.dashGap) {
            // Both ends of a dash belong to it, hence the 1 taken off: a dash of 6 from pixel 100
            // ends at 105. The last one is cut at the plot's edge.
            reference.dashes.push_back(
                {{x, y}, {std::min(x + sizes_.dash - 1, plot.right - 1), y}, sizes_.axis, kInkColour});
        }
        // The label sits above the line if it stays within the plot there, and otherwise just
        // below it.
        const int above = y - sizes_.gap / 2 - sizes_.font;
        reference.label = {FirstFitting(BufferPeriodLabels(), plot.right - plot.left - 2 * sizes_.gap),
                           {plot.right - 1 - sizes_.gap, above >= plot.top ? above : y + sizes_.gap / 2 + 1},
                           TextAlign::Right,
                           kInkColour};
        layout_.audioBufferReference = std::move(reference);
    }

    std::vector<std::wstring> BufferPeriodLabels() const {
        const std::wstring milliseconds = MillisecondsText(BufferPeriodMilliseconds(buffer_), input_.decimalSymbol) + L" ms";
        // Longest first, as FirstFitting expects: "128 samples at 48 kHz (2.667 ms)", then "2.667
        // ms" alone.
        return {BufferPeriodText(buffer_, input_.decimalSymbol) + L" (" + milliseconds + L")", milliseconds};
    }

    void AddFadePanel() {
        const ChartRect& plot = layout_.fadePlot;
        // Dots keep a radius inside the plot, so the time axis starts and ends that far in.
        const PixelMap x{fadeTimeScale_.top, plot.left + sizes_.dot, plot.right - 1 - sizes_.dot};
        int rowTop = plot.top;
        for (const StateSummary& state : states_) {
            // The marks begin below the label's line and end a gap above the next row, with the
            // dots halfway between. With a font height of 16 and a scale of 1 they run from 24 to
            // 40 in the row, and the dots are centred at 32.
            const int markTop = rowTop + 2 * sizes_.gap + sizes_.font;
            const int markBottom = rowTop + sizes_.row - sizes_.gap;
            const int dotY = (markTop + markBottom) / 2;
            FadeRow row;
            row.compositionOn = state.compositionOn;
            for (const double fadeTime : state.fadeTimes) {
                row.dots.push_back({{x(fadeTime), dotY}, sizes_.dot, StateColour(state.compositionOn)});
            }
            if (state.medianInterval) row.medianInterval = Bracket(*state.medianInterval, x, dotY, markBottom);
            const int medianX = x(state.medianFadeTime);
            row.medianMark = {{medianX, markTop}, {medianX, markBottom}, sizes_.mark, kInkColour};
            const std::wstring milliseconds = MillisecondsText(state.medianFadeTime, input_.decimalSymbol) + L" ms";
            const int roomRight = plot.right - 1 - medianX - 2 * sizes_.gap;
            const int roomLeft = medianX - plot.left - 2 * sizes_.gap;
            // The text is chosen for the roomier side of the mark, then set on the right if it
            // fits there and on the left if not. Each room is short by two gaps, one next to the
            // mark and one at the plot's edge.
            std::wstring label = FirstFitting({L"median " + milliseconds, milliseconds}, std::max(roomLeft, roomRight));
            const bool fitsRight = Width(label) <= roomRight;
            row.medianLabel = {std::move(label),
                               {fitsRight ? medianX + sizes_.gap : medianX - sizes_.gap, rowTop + sizes_.gap},
                               fitsRight ? TextAlign::Left : TextAlign::Right,
                               kInkColour};
            row.name = RowName(state.compositionOn, plot, dotY);
            layout_.fadeRows.push_back(std::move(row));
            rowTop += sizes_.row;
        }
        layout_.fadeTimeTicks = HorizontalTicks(fadeTimeScale_.ticks, x, plot);
        AddAxes(plot, L"Fade time (ms)");
    }

    // Below the dots, so that none of them is hidden; the ends rise towards the dots by at most a tick.
    IntervalBracket Bracket(const timing::FadeTimeInterval& interval, const PixelMap& x, int dotY,
                            int markBottom) const {
        const int barY = markBottom - 1;
        // With a font height of 16 and a scale of 1, the bar is at 39 in the row and a full tick
        // would reach up to 35, but the dots end at 35, so the ends stop at 36. The outer minimum
        // keeps them from starting below the bar.
        const int endTop = std::min(barY, std::max(dotY + sizes_.dot + 1, barY - sizes_.tick));
        // The interval is in microseconds, the axis in milliseconds.
        const int lower = x(static_cast<double>(interval.lower) / 1000.0);
        const int upper = x(static_cast<double>(interval.upper) / 1000.0);
        return {{{lower, barY}, {upper, barY}, sizes_.axis, kInkColour},
                {{lower, endTop}, {lower, barY}, sizes_.axis, kInkColour},
                {{upper, endTop}, {upper, barY}, sizes_.axis, kInkColour}};
    }

    // The reference runs up the plot at one buffer period, its label in the strip above the rows: right of the line
    // where it fits, else left of it.
    void AddAudioPanel() {
        const ChartRect& plot = layout_.audioPlot;
        const PixelMap x{latenessScale_.top, plot.left + sizes_.dot, plot.right - 1 - sizes_.dot};
        const int periodX = x(BufferPeriodMilliseconds(buffer_));
        AudioBufferReference reference;
        for (int y = plot.top; y < plot.bottom; y += sizes_.dash + sizes_.dashGap) {
            reference.dashes.push_back(
                {{periodX, y}, {periodX, std::min(y + sizes_.dash - 1, plot.bottom - 1)}, sizes_.axis, kInkColour});
        }
        const int roomRight = plot.right - 1 - periodX - 2 * sizes_.gap;
        const int roomLeft = periodX - plot.left - 2 * sizes_.gap;
        std::wstring label = FirstFitting(BufferPeriodLabels(), std::max(roomLeft, roomRight));
        const bool fitsRight = Width(label) <= roomRight;
        reference.label = {std::move(label),
                           {fitsRight ? periodX + sizes_.gap : periodX - sizes_.gap, plot.top + sizes_.gap},
                           fitsRight ? TextAlign::Left : TextAlign::Right,
                           kInkColour};
        layout_.audioLatenessReference = std::move(reference);

        // Skips the strip that AudioPlotHeight keeps free for the reference's label.
        int rowTop = plot.top + sizes_.font + 2 * sizes_.gap;
        for (const StateSummary& state : states_) {
            // Only the states counted in audioRows_ get a row, so the rows fill exactly the height
            // set aside for them.
            if (state.worstLateness.empty()) continue;
            const int dotY = rowTop + sizes_.audioRow / 2;
            AudioRow row;
            row.compositionOn = state.compositionOn;
            for (const double lateness : state.worstLateness) {
                row.dots.push_back({{x(lateness), dotY}, sizes_.dot, StateColour(state.compositionOn)});
            }
            row.name = RowName(state.compositionOn, plot, dotY);
            layout_.audioRows.push_back(std::move(row));
            rowTop += sizes_.audioRow;
        }
        layout_.latenessTicks = HorizontalTicks(latenessScale_.ticks, x, plot);
        AddAxes(plot, FirstFitting({L"Worst lateness of the audio thread in each fade (ms)",
                                    L"Audio thread's worst lateness (ms)", L"Lateness (ms)"},
                                   plot.right - plot.left));
    }

    void AddLegend() {
        int x = sizes_.pad;
        const int top = LegendTop();
        // The swatch is smaller than the text, so it is centred on the line: with a font height of
        // 16 it is 10 high and starts 3 pixels down.
        const int swatchTop = top + (sizes_.font - sizes_.swatch) / 2;
        for (const StateSummary& state : states_) {
            std::wstring name = StateName(state.compositionOn);
            const int labelX = x + sizes_.swatch + sizes_.gap;
            // Measured here because the name is moved into the legend entry below, while its width
            // is still needed to place the next one.
            const int nameWidth = Width(name);
            layout_.legend.push_back({{x, swatchTop, x + sizes_.swatch, swatchTop + sizes_.swatch},
                                      StateColour(state.compositionOn),
                                      {std::move(name), {labelX, top}, TextAlign::Left, kInkColour}});
            x = labelX + nameWidth + 4 * sizes_.gap;
        }
    }

    // A row's state, right-aligned left of its plot at the height of its dots.
    ChartText RowName(bool compositionOn, const ChartRect& plot, int dotY) const {
        return {StateName(compositionOn), {plot.left - sizes_.tick - sizes_.gap / 2, dotY - sizes_.font / 2},
                TextAlign::Right, kInkColour};
    }

    // Held by reference, so the input has to outlive the builder; in LayOutChart both last for the
    // whole call.
    const ChartInput& input_;
    const Sizes sizes_;
    const timing::AudioBufferSetting buffer_;
    std::vector<StateSummary> states_;
    int audioRows_ = 0;  // states with a fade the audio probe ran during
    // The scales are set by PlaceFrames, the lateness scale only when the audio plot is shown.
    AxisScale millisecondScale_;
    AxisScale fadeTimeScale_;
    AxisScale latenessScale_;
    ChartLayout layout_;
};

}  // namespace

ChartLayout LayOutChart(const timing::SeriesAnalysis& series, std::wstring_view title, const ChartInput& input) {
    return ChartBuilder(series, input).Build(title);
}

}  // namespace reports
