/*
 * Replays lists of ended series into a history and checks what it has gathered once the last has
 * ended. Each series takes a number, then hands over its fades, their analysis and its report, in
 * that order. Fades and reports add up over the series, while the latest analysis is replaced,
 * except by a series that kept no fade.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "timing/SeriesHistory.h"

namespace {

// A series as it ends: the fades it kept, told apart by their start, and its report.
struct EndedSeries {
    std::vector<std::int64_t> fadeStarts;
    std::wstring report;
};

std::vector<std::int64_t> StartsOf(std::span<const timing::FadeRecord> fades) {
    std::vector<std::int64_t> starts;
    for (const timing::FadeRecord& fade : fades) starts.push_back(fade.startedUtcMilliseconds);
    return starts;
}

TEST(SeriesHistoryTest, KeepsEverySeriesInOrder) {
    const struct {
        const char* name;
        std::vector<EndedSeries> series;
        std::vector<std::int64_t> fades;
        std::vector<std::int64_t> latestSeries;
        // Each report is followed by an empty line, so "A\r\n" is kept as "A\r\n\r\n"; a series
        // without fades still adds its report.
        std::wstring reports;
    } cases[] = {
        {"no series yet", {}, {}, {}, L""},
        {"one series", {{{10, 11, 12}, L"A\r\n"}}, {10, 11, 12}, {10, 11, 12}, L"A\r\n\r\n"},
        {"two series: the latest is only the second's fades",
         {{{10, 11}, L"A\r\n"}, {{20, 21, 22}, L"B\r\n"}},
         {10, 11, 20, 21, 22},
         {20, 21, 22},
         L"A\r\n\r\nB\r\n\r\n"},
        {"a series that kept no fade leaves the latest on the one before",
         {{{10, 11}, L"A\r\n"}, {{}, L"B\r\nComposition could not be switched\r\n"}},
         {10, 11},
         {10, 11},
         L"A\r\n\r\nB\r\nComposition could not be switched\r\n\r\n"},
        {"only a series that kept no fade", {{{}, L"A\r\n"}}, {}, {}, L"A\r\n\r\n"},
        {"a series after one that kept no fade",
         {{{10}, L"A\r\n"}, {{}, L"B\r\n"}, {{30, 31}, L"C\r\n"}},
         {10, 30, 31},
         {30, 31},
         L"A\r\n\r\nB\r\n\r\nC\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timing::SeriesHistory history;
        // Numbers count from 1 and go up for a series that keeps no fade too.
        int expectedNumber = 0;
        for (const EndedSeries& ended : c.series) {
            const int number = history.NumberNextSeries();
            EXPECT_EQ(number, ++expectedNumber);
            std::vector<timing::FadeRecord> fades;
            for (const std::int64_t start : ended.fadeStarts) {
                timing::FadeRecord fade;
                fade.series = number;
                fade.startedUtcMilliseconds = start;
                fades.push_back(fade);
            }
            history.KeepFades(fades);
            // Called for a series without fades as well, so it is the history that must hold on to
            // the earlier analysis: after {10, 11} and then no fades, the latest is still {10,
            // 11}.
            history.KeepAnalysis(timing::AnalyseSeries(fades, timing::AudioBufferSetting{}));
            history.KeepReport(ended.report);
        }
        EXPECT_EQ(StartsOf(history.Fades()), c.fades);
        EXPECT_EQ(StartsOf(history.LatestAnalysis().countedFades), c.latestSeries);
        // Asks about the whole history, not the last series: one without fades leaves this true if
        // an earlier one kept some.
        EXPECT_EQ(history.HasFades(), !c.fades.empty());
        EXPECT_EQ(history.Reports(), c.reports);
    }
}

}  // namespace
