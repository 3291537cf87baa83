#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "timing/SeriesFadeCount.h"

// The line that follows every mistake in the command line.
std::wstring SeriesUsage();

// The parameters ask for no series: the program starts as it always has.
struct NoSeries {};

struct SeriesOptions {
    int fadeCount = 0;
    bool compare = false;
    std::optional<double> withinPercent;  // stop once the result is known within +/- this much
    std::optional<std::uint32_t> seed;     // of the comparison's order, to repeat one
    std::optional<int> blockLength;        // of the comparison's blocks, to repeat one with its seed
    std::optional<int> bufferSamples;      // the user's audio buffer, 128 samples at 48 kHz when not given
    std::optional<int> sampleRateHertz;
    bool probeAudio = true;  // "/audio:off": no audio probe runs
    std::optional<std::wstring> csvPath;
    std::optional<std::wstring> chartPath;  // a PNG of the chart
    bool exitWhenDone = false;
};

struct SeriesArgumentsError {
    std::wstring message;  // names each parameter at fault, one a line, then SeriesUsage()
    bool exitWhenDone = false;  // "/exit" was given: nobody may be there to close a message box
};

using SeriesArguments = std::variant<NoSeries, SeriesOptions, SeriesArgumentsError>;

// Reads "/series:N [/compare [/seed:S] [/block:L]] [/within:P] [/buffer:B] [/rate:R] [/audio:off] [/csv:PATH]
// [/chart:PATH] [/exit]" from the parameters (the program's path not among them),
// the switch names in any ASCII letter case. No parameter leaves the program as it always was; any other must be
// part of a valid series command, and the error names every one that is not, up to a box's worth. "/acver", and
// any other parameter the program reads elsewhere, keeps its own meaning wherever it stands and is passed over
// here, as is an empty parameter.
SeriesArguments ParseSeriesArguments(const std::vector<std::wstring>& parameters);

// For the caller to turn down "/compare" where composition cannot be switched off and on, with the usage too.
SeriesArgumentsError CompareUnavailableError(const SeriesOptions& options);
