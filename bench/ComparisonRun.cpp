/*
 * Runs the program once with a series' arguments and turns what it leaves behind into figures. The
 * appearance of the CSV marks the end of a run; the memo text and the parsed fades are then
 * collected before the program is closed and the file is moved or deleted. Verdict, ratio and
 * interval are found by searching the memo's comparison line for fixed English phrases, so a
 * change to the program's wording changes what these functions find. The spread comes from the CSV
 * fades instead.
 */
#include "bench/ComparisonRun.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>

#include "bench/Statistics.h"
#include "tests/e2e/Harness.h"
#include "tests/e2e/RunTestDriver.h"

namespace bench {
namespace {

// A /within:2 comparison may run up to 1000 fades per state.
constexpr std::chrono::minutes kSeriesDeadline{60};

// With VITROLUX_BENCH_KEEP_CSV naming a folder, each series' CSV is kept there, numbered in run order, so that
// other ways of analysing the same fades can be tried on them.
void KeepOrDelete(const std::wstring& csv) {
    // Counts for the life of the process, so a new bench process starts again at series-1.csv and
    // replaces the one already in the folder.
    static int kept = 0;
    wchar_t folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"VITROLUX_BENCH_KEEP_CSV", folder, MAX_PATH);
    // Zero means unset or empty; MAX_PATH or more means the value did not fit and the buffer can't
    // be used.
    if (length == 0 || length >= MAX_PATH) {
        DeleteFileW(csv.c_str());
        return;
    }
    const std::wstring keptPath = std::wstring(folder) + L"\\series-" + std::to_wstring(++kept) + L".csv";
    MoveFileExW(csv.c_str(), keptPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

// Accepts a decimal comma as well as a point: "1,05" becomes "1.05" before std::stod reads it.
double NumberIn(std::wstring text) {
    for (wchar_t& c : text) c = c == L',' ? L'.' : c;
    return std::stod(text);
}

}  // namespace

std::optional<SeriesRunOutput> RunSeriesToTheEnd(std::vector<std::wstring> arguments) {
    const std::wstring csv = TemporaryPath(L"vitrolux-bench-verdict.csv");
    // A CSV left from an earlier run would end the wait below at once.
    DeleteFileW(csv.c_str());
    arguments.push_back(L"/csv:" + csv);
    e2e::App app({.arguments = arguments, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    // The CSV is put in place whole once the report is in the memo.
    const bool written = window && e2e::WaitUntil(
                                       [&] { return GetFileAttributesW(csv.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                       kSeriesDeadline, std::chrono::milliseconds(200));
    if (!written) return std::nullopt;
    SeriesRunOutput output{e2e::WindowText(e2e::ResultsMemo(window)), ReadCsvFades(csv)};
    e2e::RequestClose(window, e2e::CloseRequest::CloseMessage);
    app.WaitForExit();
    KeepOrDelete(csv);
    return output;
}

// The fade times' comparison line, "* Aero Glass off/on: ...", apart from the audio thread's after it.
std::wstring FadeComparisonLine(const std::wstring& memo) {
    const std::size_t at = memo.find(L"* Aero Glass off/on: ");
    if (at == std::wstring::npos) return {};
    // Without a line break find gives npos, and the oversized count makes substr take the rest of
    // the memo.
    return memo.substr(at, memo.find(L"\r\n", at) - at);
}

// Missing covers both a memo without the line and a line with none of these phrases.
Verdict VerdictIn(const std::wstring& memo) {
    const std::wstring line = FadeComparisonLine(memo);
    if (line.find(L"no difference found") != std::wstring::npos) return Verdict::NoDifference;
    if (line.find(L"off was faster") != std::wstring::npos) return Verdict::OffFaster;
    if (line.find(L"on was faster") != std::wstring::npos) return Verdict::OnFaster;
    return Verdict::Missing;
}

std::string VerdictLine(const std::wstring& memo) {
    const std::wstring line = FadeComparisonLine(memo);
    return line.empty() ? "(no verdict)" : e2e::ToUtf8(line);
}

std::optional<double> RatioIn(const std::wstring& memo) {
    static const std::wregex kRatio(L"off/on: .* took (\\d+(?:[.,]\\d+)?) times as long");
    const std::wstring line = FadeComparisonLine(memo);
    std::wsmatch match;
    if (!std::regex_search(line, match, kRatio)) return std::nullopt;
    return NumberIn(match[1].str());
}

// An interval of 0.98 to 1.03 gives 5.
std::optional<double> IntervalWidthPercent(const std::wstring& memo) {
    static const std::wregex kInterval(L"off/on: .*95 % interval (\\d+(?:[.,]\\d+)?) to (\\d+(?:[.,]\\d+)?)\\)");
    const std::wstring line = FadeComparisonLine(memo);
    std::wsmatch match;
    if (!std::regex_search(line, match, kInterval)) return std::nullopt;
    return 100 * std::abs(NumberIn(match[2].str()) - NumberIn(match[1].str()));
}

// With minimum 100, 95th percentile 130 and median 120 the result is 0.25. Zero also stands for no
// fades in that state.
double SingleFadeSpread(const std::vector<CsvFade>& fades, bool compositionOn) {
    std::vector<double> times;
    for (const CsvFade& fade : fades) {
        if (fade.compositionOn == compositionOn) times.push_back(fade.milliseconds);
    }
    if (times.empty()) return 0;
    const double minimum = QuantileOf(times, 0);
    return (QuantileOf(times, 0.95) - minimum) / MedianOf(times);
}

bool JudgedGoal(int ran, int asked, bool met, const char* goal) {
    // With 3 of 7 run, met is ignored.
    if (ran < asked) {
        std::printf("  (%d of %d comparisons: %s not judged)\n", ran, asked, goal);
        return true;
    }
    std::printf("  goal %s: %s\n", goal, met ? "PASS" : "MISS");
    return met;
}

}  // namespace bench
