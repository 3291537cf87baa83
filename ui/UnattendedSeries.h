#pragma once
#include <optional>
#include <string>

#include "timing/SeriesRun.h"

// A series the program was asked for before its window existed: it runs as soon as the main window first shows,
// with no dialog, and its files are written when it ends.
struct UnattendedSeries {
    timing::SeriesPlan plan;
    std::optional<std::wstring> csvPath;
    std::optional<std::wstring> chartPath;  // a PNG of the chart
    // Nobody may be there to close a box: the program ends when the series does, with 0 when every fade ran (or
    // the result was known before) and the files were written, 1 when not.
    bool exitWhenDone = false;
};

inline constexpr int kIncompleteSeriesExitCode = 1;
