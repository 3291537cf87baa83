// The audio probe on the real program: its lines in the memo and its CSV columns for a plain series, as the user's
// buffer, /audio:off and a missing multimedia class scheduler change them, and its off/on comparison against
// stand-in window systems that hold the program's threads in a state the test chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/ResultsCsvFile.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

struct SavedSeries {
    std::wstring memo;
    std::vector<std::vector<std::string>> rows;  // below the header
};

std::vector<std::vector<std::string>> CsvRowsBelowHeader(const std::wstring& path) {
    std::vector<std::vector<std::string>> rows = CsvRows(ReadFileBytes(path));
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
}

// Runs a series until its CSV is written and reads the memo then: under /exit the memo would be gone with the
// program. The wait lets a comparison of 20 + 20 fades with a held state end on a loaded machine.
SavedSeries RunUntilSaved(std::vector<std::wstring> arguments) {
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    const std::wstring csv = std::wstring(directory) + L"vitrolux-audio-probe.csv";
    DeleteFileW(csv.c_str());
    arguments.push_back(L"/csv:" + csv);
    App app({.arguments = arguments, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    SavedSeries series;
    if (!window || !WaitUntil([&] { return GetFileAttributesW(csv.c_str()) != INVALID_FILE_ATTRIBUTES; },
                              std::chrono::seconds(300))) {
        ADD_FAILURE() << "no CSV written";
        return series;
    }
    series.memo = WindowText(ResultsMemo(window));
    series.rows = CsvRowsBelowHeader(csv);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
    DeleteFileW(csv.c_str());
    return series;
}

// The memo's line that starts with `start` after `after`, without its end; empty if there is none.
std::wstring LineAfter(const std::wstring& memo, const std::wstring& after, const std::wstring& start) {
    const std::size_t from = memo.find(after);
    if (from == std::wstring::npos) return {};
    const std::size_t at = memo.find(L"\r\n" + start, from);
    if (at == std::wstring::npos) return {};
    const std::size_t begin = at + 2;
    return memo.substr(begin, memo.find(L"\r\n", begin) - begin);
}

const wchar_t kOnHeading[] = L" fades, Aero Glass ENABLED:";
const wchar_t kOffHeading[] = L" fades, Aero Glass NOT enabled:";
const wchar_t kIdleStart[] = L"With nothing fading, the audio thread (";

// Milliseconds with three decimals, as whole microseconds; -1 for a field that is not one.
long long Microseconds(const std::string& milliseconds) {
    static const std::regex kMilliseconds(R"((\d+)\.(\d{3}))");
    std::smatch match;
    if (!std::regex_match(milliseconds, match, kMilliseconds)) return -1;
    return std::stoll(match[1].str()) * 1000 + std::stoll(match[2].str());
}

// A plain series' audio lines and columns, as the command line sets the probe up.
struct ProbeSettingCase {
    const char* name;
    std::vector<std::wstring> arguments;
    std::optional<std::wstring> avrtOverride;
    // The start of the parenthesis of both lines; nothing when there are to be no audio lines.
    std::optional<std::wstring> conditions;
    const char* samples;
    const char* rate;
};

void PrintTo(const ProbeSettingCase& row, std::ostream* out) { *out << row.name; }

class AudioProbeSetting : public ::testing::TestWithParam<ProbeSettingCase> {};

TEST_P(AudioProbeSetting, GivesItsLinesAndColumnsForThatSetting) {
    const auto& row = GetParam();
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt, .avrtOverride = row.avrtOverride});
    std::vector<std::wstring> arguments = {L"/series:3"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const SavedSeries series = RunUntilSaved(arguments);
    ASSERT_EQ(series.rows.size(), 3u);

    const std::wstring stateLine = LineAfter(series.memo, kOffHeading, L"* audio thread (");
    const std::wstring idleLine = LineAfter(series.memo, L"Fades counted after one warm-up fade", kIdleStart);
    if (!row.conditions) {
        EXPECT_EQ(series.memo.find(L"audio thread"), std::wstring::npos) << ToUtf8(series.memo);
    } else {
        EXPECT_EQ(stateLine.rfind(L"* audio thread (" + *row.conditions, 0), 0u) << ToUtf8(series.memo);
        EXPECT_EQ(idleLine.rfind(kIdleStart + *row.conditions, 0), 0u) << ToUtf8(series.memo);
        static const std::wregex kFigures(LR"(\): missed \d+ of [1-9]\d* periods; worst \d+\.\d{3} ms late \()"
                                          LR"(\d+\.\d buffer periods\); 99th percentile \d+\.\d{3} ms$)");
        EXPECT_TRUE(std::regex_search(stateLine, kFigures)) << ToUtf8(stateLine);
        EXPECT_TRUE(std::regex_search(idleLine, kFigures)) << ToUtf8(idleLine);
    }
    for (const auto& fields : series.rows) {
        ASSERT_EQ(fields.size(), kCsvColumns);
        EXPECT_EQ(fields[kBufferSamplesColumn], row.samples);
        EXPECT_EQ(fields[kSampleRateColumn], row.rate);
        if (!row.conditions) {
            for (std::size_t column = kAudioPeriodsColumn; column <= kAudioPercentile99Column; ++column) {
                EXPECT_EQ(fields[column], "") << "column " << column;
            }
            continue;
        }
        EXPECT_GT(std::stoll(fields[kAudioPeriodsColumn]), 0);
        EXPECT_LE(std::stoll(fields[kAudioMissedColumn]), std::stoll(fields[kAudioPeriodsColumn]));
        const long long worst = Microseconds(fields[kAudioWorstColumn]);
        const long long percentile99 = Microseconds(fields[kAudioPercentile99Column]);
        EXPECT_GE(percentile99, 0) << fields[kAudioPercentile99Column];
        EXPECT_GE(worst, percentile99) << "the worst wake is earlier than the 99th percentile";
    }
}

// Wine's avrt.dll is a stub that gives the task; without the library the thread asks for the time-critical
// priority itself, which Wine grants as far as the server is concerned.
INSTANTIATE_TEST_SUITE_P(
    Series, AudioProbeSetting,
    ::testing::Values(
        ProbeSettingCase{"Default", {}, std::nullopt, L"Pro Audio, 128 samples at 48 kHz, timer 1 ms", "128", "48000"},
        ProbeSettingCase{"WithoutTheScheduler", {}, L"",
                         L"time-critical priority, no Pro Audio task, 128 samples at 48 kHz, timer 1 ms", "128",
                         "48000"},
        ProbeSettingCase{"UsersBuffer", {L"/buffer:256", L"/rate:44100"}, std::nullopt,
                         L"Pro Audio, 256 samples at 44.1 kHz, timer 1 ms", "256", "44100"},
        ProbeSettingCase{"AudioOff", {L"/audio:off"}, std::nullopt, std::nullopt, "128", "48000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stand-ins that, at every 16th opacity assignment in the state they hold, suspend the program's other threads for
// 8 ms, three buffer periods at 128 samples and 48 kHz. A fade assigns 256 opacities, so a held fade holds the
// probe's thread 16 times, and every hold makes it miss at least one period: woken at least 8 ms - 2.667 ms late.
constexpr long long kHoldsPerFade = 16;
constexpr long long kLeastWorstOfAHeldFadeMicroseconds = 8000 - 2667;

enum class AudioVerdict { LaterOn, LaterOff, NoneTrue };

struct HeldStateCase {
    const char* name;
    const char* standIn;
    bool heldOn;
    bool heldOff;
    AudioVerdict truth;
};

void PrintTo(const HeldStateCase& row, std::ostream* out) { *out << row.name; }

class AudioComparisonWithHeldThreads : public ::testing::TestWithParam<HeldStateCase> {};

std::optional<std::pair<double, double>> IntervalIn(const std::wstring& line) {
    static const std::wregex kInterval(LR"(\(95 % interval (\d+\.\d+) to (\d+\.\d+)\))");
    std::wsmatch match;
    if (!std::regex_search(line, match, kInterval)) return std::nullopt;
    return std::pair{std::stod(match[1].str()), std::stod(match[2].str())};
}

// The periods a state line says were missed; -1 for a line without the count.
long long MissedIn(const std::wstring& line) {
    static const std::wregex kMissed(LR"(\): missed (\d+) of \d+ periods;)");
    std::wsmatch match;
    if (!std::regex_search(line, match, kMissed)) return -1;
    return std::stoll(match[1].str());
}

// Every fade of a held state misses periods and is late by most of a hold. Outside a hold a loaded machine makes the
// thread miss a period now and then (12 in 20 fades once, beside a held state), as the idle line's few periods
// cannot show, so the free state is allowed a quarter of the 16 misses or more that a hold gives each fade.
constexpr long long kMostFreeMissedPerFade = kHoldsPerFade / 4;

void ExpectHoldsInTheCsv(const SavedSeries& series, const HeldStateCase& row) {
    long long freeMissed = 0;
    int freeFades = 0;
    for (const auto& fields : series.rows) {
        ASSERT_EQ(fields.size(), kCsvColumns);
        const bool on = fields[4] == "on";
        const long long missed = std::stoll(fields[kAudioMissedColumn]);
        if (on ? row.heldOn : row.heldOff) {
            EXPECT_GE(missed, kHoldsPerFade) << "a held fade, " << fields[4];
            EXPECT_GE(Microseconds(fields[kAudioWorstColumn]), kLeastWorstOfAHeldFadeMicroseconds) << fields[4];
        } else {
            freeMissed += missed;
            ++freeFades;
        }
    }
    EXPECT_LE(freeMissed, kMostFreeMissedPerFade * freeFades) << "periods missed in the state not held";
}

// The 95 % interval claims a difference that is not there in one comparison of twenty; when the first does, a
// second runs, and both claiming (1 in 400 by chance) points at a fault. Where the truth is a difference, one
// comparison must find it: the holds make the held state's worst lateness several times the other's.
TEST_P(AudioComparisonWithHeldThreads, NamesTheHeldStateOrNone) {
    const auto& row = GetParam();
    SystemDllReplacement standIn(WindowsPath(row.standIn), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const int attempts = row.truth == AudioVerdict::NoneTrue ? 2 : 1;
    std::wstring verdict;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const SavedSeries series = RunUntilSaved({L"/series:20", L"/compare"});
        ASSERT_EQ(series.rows.size(), 40u) << ToUtf8(series.memo);
        ExpectHoldsInTheCsv(series, row);
        const std::wstring onLine = LineAfter(series.memo, kOnHeading, L"* audio thread (");
        const std::wstring offLine = LineAfter(series.memo, kOffHeading, L"* audio thread (");
        ASSERT_FALSE(onLine.empty() || offLine.empty()) << ToUtf8(series.memo);
        // The memo's sums agree with the CSV's fades: 20 held fades miss 320 periods or more, 20 free ones 80 at
        // most.
        for (const auto& [line, held] : {std::pair{onLine, row.heldOn}, std::pair{offLine, row.heldOff}}) {
            const long long missed = MissedIn(line);
            if (held) {
                EXPECT_GE(missed, 20 * kHoldsPerFade) << ToUtf8(line);
            } else {
                EXPECT_GE(missed, 0) << ToUtf8(line);
                EXPECT_LE(missed, 20 * kMostFreeMissedPerFade) << ToUtf8(line);
            }
        }
        verdict = LineAfter(series.memo, L"* Aero Glass off/on: ", L"* audio thread off/on: ");
        const auto interval = IntervalIn(verdict);
        ASSERT_TRUE(interval) << ToUtf8(series.memo);
        if (row.heldOn && row.heldOff) {
            // Both states' worst wakes are one hold late, so the ratio is known closely (0.98 to 1.00 once).
            EXPECT_LT(interval->second / interval->first, 1.5) << ToUtf8(verdict);
        }
        if (verdict.ends_with(L": no difference found")) break;
    }
    switch (row.truth) {
        case AudioVerdict::LaterOn:
            EXPECT_TRUE(verdict.ends_with(L": the audio thread was later with Aero Glass on")) << ToUtf8(verdict);
            break;
        case AudioVerdict::LaterOff:
            EXPECT_TRUE(verdict.ends_with(L": the audio thread was later with Aero Glass off")) << ToUtf8(verdict);
            break;
        case AudioVerdict::NoneTrue:
            EXPECT_TRUE(verdict.ends_with(L": no difference found")) << ToUtf8(verdict);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Compare, AudioComparisonWithHeldThreads,
    ::testing::Values(HeldStateCase{"HeldOn", STANDIN_DWMAPI_HOLD_ON, true, false, AudioVerdict::LaterOn},
                      HeldStateCase{"HeldOff", STANDIN_DWMAPI_HOLD_OFF, false, true, AudioVerdict::LaterOff},
                      HeldStateCase{"HeldInBoth", STANDIN_DWMAPI_HOLD_BOTH, true, true, AudioVerdict::NoneTrue},
                      HeldStateCase{"HeldInNeither", STANDIN_DWMAPI, false, false, AudioVerdict::NoneTrue}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
