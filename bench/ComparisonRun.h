#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/SeriesCsv.h"
#include "tests/e2e/Harness.h"

namespace bench {

// The test dwmapi.dll in the prefix's system folder, taken by Vitrolux.exe told it runs on Windows 7.
class StandInDwmapi {
public:
    explicit StandInDwmapi(const char* unixPath)
        : replacement_(e2e::WindowsPath(unixPath), L"dwmapi.dll"),
          settings_({.version = L"win7", .dwmapiOverride = L"native"}) {}

private:
    e2e::SystemDllReplacement replacement_;
    e2e::AppDefaults settings_;
};

// A series started from the command line as a user would, the test dwmapi.dll already in place: what it wrote
// in the memo and in its CSV. Nothing when the program did not finish it within the hour.
struct SeriesRunOutput {
    std::wstring memo;
    std::vector<CsvFade> fades;
};
std::optional<SeriesRunOutput> RunSeriesToTheEnd(std::vector<std::wstring> arguments);

enum class Verdict { Missing, NoDifference, OffFaster, OnFaster };
Verdict VerdictIn(const std::wstring& memo);
// The memo's line with the verdict, for the log.
std::string VerdictLine(const std::wstring& memo);
// The off/on ratio the comparison line gives.
std::optional<double> RatioIn(const std::wstring& memo);
// Width of the off/on ratio's 95 % interval in percentage points of the ratio, from the comparison line.
std::optional<double> IntervalWidthPercent(const std::wstring& memo);

// How far single fades of one state spread: (95th percentile - minimum) / median.
double SingleFadeSpread(const std::vector<CsvFade>& fades, bool compositionOn);

// A goal stated for `asked` comparisons is judged only when that many ran; a shorter run shows the figures. True
// unless judged and missed.
bool JudgedGoal(int ran, int asked, bool met, const char* goal);

}  // namespace bench
