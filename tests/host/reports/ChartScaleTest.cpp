/*
 * Pins the axis scales that NiceScale makes from a maximum, a limit on the intervals and a decimal
 * symbol. Labels strips a scale down to its tick texts, so that the table can compare them as one
 * list before it looks at the top and at the first and last tick values. The second test ties the
 * values in between to their labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/ChartScale.h"

namespace {

std::vector<std::wstring> Labels(const reports::AxisScale& scale) {
    std::vector<std::wstring> labels;
    for (const auto& tick : scale.ticks) labels.push_back(tick.label);
    return labels;
}

TEST(ChartScaleTest, StepsOfOneTwoOrFiveReachTheMaximumFromZero) {
    // The step is the smallest of 1, 2 or 5 times a power of ten that keeps within maxIntervals:
    // 0.0041 in 4 would need five steps of 0.001, so it takes three of 0.002 and ends at 0.006. A
    // maximum of zero or less gives the scale of 1, and a limit of 0 counts as 1.
    const struct {
        double maximum;
        int maxIntervals;
        double top;
        std::vector<std::wstring> labels;
    } cases[] = {
        {0.0, 5, 1.0, {L"0", L"0.2", L"0.4", L"0.6", L"0.8", L"1"}},
        {-3.0, 5, 1.0, {L"0", L"0.2", L"0.4", L"0.6", L"0.8", L"1"}},
        {0.004, 5, 0.004, {L"0", L"0.001", L"0.002", L"0.003", L"0.004"}},
        {0.0041, 4, 0.006, {L"0", L"0.002", L"0.004", L"0.006"}},
        {10000.0, 5, 10000.0, {L"0", L"2000", L"4000", L"6000", L"8000", L"10000"}},
        {2.5, 8, 2.5, {L"0", L"0.5", L"1", L"1.5", L"2", L"2.5"}},
        {2.6667, 8, 3.0, {L"0", L"0.5", L"1", L"1.5", L"2", L"2.5", L"3"}},
        {1.01, 5, 1.5, {L"0", L"0.5", L"1", L"1.5"}},
        {0.07, 7, 0.07, {L"0", L"0.01", L"0.02", L"0.03", L"0.04", L"0.05", L"0.06", L"0.07"}},
        {182.4, 5, 200.0, {L"0", L"50", L"100", L"150", L"200"}},
        {7.0, 1, 10.0, {L"0", L"10"}},
        {7.0, 0, 10.0, {L"0", L"10"}},
        {3.1e7, 3, 4.0e7, {L"0", L"20000000", L"40000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximum << " in " << c.maxIntervals);
        const reports::AxisScale scale = reports::NiceScale(c.maximum, c.maxIntervals, L".");
        EXPECT_EQ(Labels(scale), c.labels);
        EXPECT_DOUBLE_EQ(scale.top, c.top);
        EXPECT_DOUBLE_EQ(scale.ticks.back().value, scale.top);
        EXPECT_EQ(scale.ticks.front().value, 0.0);
        if (c.maximum > 0.0) {
            // The slack of 1e-12 lets a top pass that rounding has left a hair below the maximum.
            EXPECT_GE(scale.top * (1 + 1e-12), c.maximum);
        }
    }
}

TEST(ChartScaleTest, TickValuesAreTheirLabels) {
    const reports::AxisScale scale = reports::NiceScale(0.7, 7, L",");
    EXPECT_EQ(Labels(scale), (std::vector<std::wstring>{L"0", L"0,1", L"0,2", L"0,3", L"0,4", L"0,5", L"0,6", L"0,7"}));
    // Compared within 4 units in the last place, as multiples of 0.1 are not exact in binary.
    for (std::size_t i = 0; i < scale.ticks.size(); ++i)
        EXPECT_DOUBLE_EQ(scale.ticks[i].value, 0.1 * static_cast<double>(i));
}

}  // namespace
