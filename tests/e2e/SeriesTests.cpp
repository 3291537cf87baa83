// Series of fades on the real program: from the command line with a CSV file, compared on a test dwmapi.dll
// that really switches composition, stopped with Esc, and turned down for bad arguments or an unwritable file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/ResultsCsvFile.h"
#include "tests/e2e/RunTestDriver.h"
#include "ui/SeriesDialogIds.h"

namespace e2e {
namespace {

// Milliseconds with three decimals, as whole microseconds.
long long Microseconds(const std::string& milliseconds) {
    const std::size_t point = milliseconds.find('.');
    return std::stoll(milliseconds.substr(0, point)) * 1000 + std::stoll(milliseconds.substr(point + 1));
}

std::wstring TemporaryCsvPath(const wchar_t* name) {
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    const std::wstring path = std::wstring(directory) + name;
    DeleteFileW(path.c_str());
    return path;
}

// The memo without the line of the audio probe with nothing fading, which comes after "Fades counted after one
// warm-up fade" when the probe runs; nothing when the line is not there.
std::optional<std::wstring> WithoutIdleAudioLine(const std::wstring& memo) {
    const std::size_t at = memo.find(L"\r\nWith nothing fading, the audio thread (");
    if (at == std::wstring::npos) return std::nullopt;
    const std::size_t end = memo.find(L"\r\n", at + 2);
    if (end == std::wstring::npos) return std::nullopt;
    return memo.substr(0, at) + memo.substr(end);
}

std::vector<std::string> ExpectedHeader() {
    std::vector<std::string> header = {"run", "series", "started_utc", "windows_version", "composition", "fade_ms",
                                       "slowest_step_ms"};
    for (int step = 1; step <= 256; ++step) header.push_back("step_" + std::to_string(step) + "_ms");
    header.insert(header.end(), {"unit", "seed", "first_after_switch", "block_length", "counted", "audio_periods",
                                 "audio_missed_periods", "audio_worst_late_ms", "audio_p99_late_ms", "buffer_samples",
                                 "sample_rate_hz"});
    return header;
}

TEST(Series, FromTheCommandLineWritesOneCsvRowAFadeAndExitsWithZero) {
    const std::wstring csv = TemporaryCsvPath(L"vitrolux-series-3.csv");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    App app({.arguments = {L"/series:3", L"/csv:" + csv, L"/exit"}, .showCommand = std::nullopt});
    ASSERT_EQ(app.WaitForExit(std::chrono::seconds(60)), std::optional<DWORD>(0));

    const auto rows = CsvRows(ReadFileBytes(csv));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], ExpectedHeader());
    static const std::regex kUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t run = 1; run <= 3; ++run) {
        SCOPED_TRACE("row " + std::to_string(run));
        const auto& row = rows[run];
        ASSERT_EQ(row.size(), kCsvColumns);
        EXPECT_EQ(row[0], std::to_string(run));
        EXPECT_EQ(row[1], "1");
        EXPECT_TRUE(std::regex_match(row[2], kUtc)) << row[2];
        EXPECT_EQ(row[3], "6.1.7601");
        EXPECT_EQ(row[4], "off") << "Wine's Windows 7 has no composition";
        long long sum = 0;
        long long slowest = 0;
        for (std::size_t step = 7; step < 7 + 256; ++step) {
            sum += Microseconds(row[step]);
            slowest = std::max(slowest, Microseconds(row[step]));
        }
        EXPECT_EQ(Microseconds(row[5]), sum) << "the steps do not add up to the fade";
        EXPECT_EQ(Microseconds(row[6]), slowest);
        EXPECT_GT(sum, 0);
        EXPECT_EQ(row[kUnitColumn], "0") << "a unit outside a comparison";
        EXPECT_EQ(row[kSeedColumn], "0") << "a seed outside a comparison";
        EXPECT_EQ(row[kFirstAfterSwitchColumn], "0") << "no switch outside a comparison";
        EXPECT_EQ(row[kBlockLengthColumn], "0") << "no block outside a comparison";
        EXPECT_EQ(row[kCountedColumn], "1") << "every fade of a plain series counts";
        // The audio probe ran through the fade: a fade of about 0.2 s holds dozens of 2.667 ms periods.
        EXPECT_GT(std::stoi(row[kAudioPeriodsColumn]), 10) << "audio periods";
        EXPECT_LE(std::stoi(row[kAudioMissedColumn]), std::stoi(row[kAudioPeriodsColumn])) << "missed periods";
        EXPECT_GE(Microseconds(row[kAudioWorstColumn]), Microseconds(row[kAudioPercentile99Column])) << "the worst lateness under the 99th percentile";
        EXPECT_EQ(row[kBufferSamplesColumn], "128");
        EXPECT_EQ(row[kSampleRateColumn], "48000");
    }
    DeleteFileW(csv.c_str());
}

// The stand-in starts with composition on and really switches it at once, so the comparison runs both states in
// blocks of one fade. Seed 20261218 orders its first units A B B A, B A A B, B A A B (the host table of
// ComparisonSchedule), A being on, the state found.
TEST(Series, CompareRunsUnitsInTheOrderOfItsSeedReportsBothAndLeavesCompositionAsItWas) {
    SystemDllReplacement standIn(WindowsPath(STANDIN_DWMAPI), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const std::wstring csv = TemporaryCsvPath(L"vitrolux-series-compare.csv");
    App app({.arguments = {L"/series:6", L"/compare", L"/seed:20261218", L"/csv:" + csv}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesW(csv.c_str()) != INVALID_FILE_ATTRIBUTES; },
                          std::chrono::seconds(90)))
        << "no CSV written";
    ASSERT_TRUE(WaitUntilPainted(window));

    std::string states;
    std::string units;
    const auto rows = CsvRows(ReadFileBytes(csv));
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        states += rows[i].at(4) == "on" ? 'A' : 'B';
        units += rows[i].at(kUnitColumn);
        EXPECT_EQ(rows[i].at(kSeedColumn), "20261218");
        EXPECT_EQ(rows[i].at(kBlockLengthColumn), "1") << "a free switch gives blocks of one";
        EXPECT_EQ(rows[i].at(kCountedColumn), "1") << "and no settling fade";
    }
    EXPECT_EQ(states, "ABBABAABBAAB");
    EXPECT_EQ(units, "111122223333");
    const std::wstring memo = WindowText(ResultsMemo(window));
    EXPECT_NE(memo.find(L"Series of 6 fades, Aero Glass ENABLED:\r\n"), std::wstring::npos) << ToUtf8(memo);
    EXPECT_NE(memo.find(L"Series of 6 fades, Aero Glass NOT enabled:\r\n"), std::wstring::npos) << ToUtf8(memo);
    EXPECT_NE(memo.find(L"* Aero Glass off/on: fades with Aero Glass off took "), std::wstring::npos) << ToUtf8(memo);
    EXPECT_NE(memo.find(L" (3 units of blocks of 1 fade in random order, seed 20261218)\r\n"), std::wstring::npos)
        << ToUtf8(memo);
    EXPECT_EQ(WindowText(window), L"Vitrolux");

    // The test's own probe reads the state the series left behind.
    const ConfirmedRun run = RunTestWithOk(app.ProcessId(), window);
    ASSERT_TRUE(run.ended);
    const auto blocks = FindResultBlocks(WindowText(ResultsMemo(window)));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].glassEnabled) << "composition did not end as it began";
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
    DeleteFileW(csv.c_str());
}

TEST(Series, EscAfterTheFirstFadeStopsAndReportsThatFade) {
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    App app({.arguments = {L"/series:5"}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The first fade is under way while the window is maximised with its progress in the caption.
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(window) && CaptionWithoutWaiting(window) == L"Vitrolux - Run 1 of 5"; }));
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
    // Between fades the program answers messages, so only its report tells that the series has ended.
    std::wstring memo;
    ASSERT_TRUE(WaitUntil([&] { return (memo = WindowText(ResultsMemo(window))).find(L"Series") != std::wstring::npos; },
                          std::chrono::seconds(30)));

    const std::optional<std::wstring> withoutIdle = WithoutIdleAudioLine(memo);
    ASSERT_TRUE(withoutIdle) << ToUtf8(memo);
    EXPECT_NE(withoutIdle->find(L"Series stopped after 1 of 5 fades\r\nFades counted after one warm-up fade\r\n"
                                L"Series of 1 fade, Aero Glass NOT enabled:\r\n"),
              std::wstring::npos)
        << ToUtf8(memo);
    EXPECT_EQ(WindowText(window), L"Vitrolux");
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(WindowAlpha(window), 255);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

TEST(Series, ClosingTheWindowEndsTheSeriesAfterTheFadeUnderWayAndTheProgram) {
    App app({.arguments = {L"/series:200"}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return CaptionWithoutWaiting(window) == L"Vitrolux - Run 2 of 200"; }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    // 200 fades would take a minute; the program ends after the one under way.
    EXPECT_EQ(app.WaitForExit(std::chrono::seconds(15)), std::optional<DWORD>(0));
}

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return {};
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(Series, CopyResultsPutsTheMachineAndTheSeriesOnTheClipboard) {
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    App app({.arguments = {L"/series:2"}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(ResultsMemo(window)).find(L"Series of 2") != std::wstring::npos; },
                          std::chrono::seconds(60)));
    PostMessageW(window, WM_SYSCOMMAND, 0x0120, 0);
    std::wstring copied;
    // The clipboard may still hold what an earlier test put there: wait for this series' report.
    ASSERT_TRUE(WaitUntil([&] {
        return (copied = ClipboardText()).find(L"Series of 2 fades, Aero Glass NOT enabled:") != std::wstring::npos;
    })) << ToUtf8(copied);
    EXPECT_TRUE(copied.starts_with(L"Vitrolux 1.0.0.0\r\nWindows 6.1 build 7601\r\nScreen 1024 x 768, "))
        << ToUtf8(copied);
    EXPECT_NE(copied.find(L"Aero Glass is NOT enabled\r\n"), std::wstring::npos) << ToUtf8(copied);
    EXPECT_NE(copied.find(L"Series of 2 fades, Aero Glass NOT enabled:\r\n* fade median "), std::wstring::npos)
        << ToUtf8(copied);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

bool IsPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

// The CSV cannot be written, the chart beside it can: it is, and the exit code still tells the loss.
TEST(Series, AnUnwritableCsvEndsWithANonZeroCodeAndNoBoxUnderExitAndTheChartIsWritten) {
    const std::wstring csv = L"Z:\\nonexistent-vitrolux-folder\\results.csv";
    const std::wstring chart = TemporaryCsvPath(L"vitrolux-unwritable-csv.png");
    DeleteFileW(chart.c_str());
    App app({.arguments = {L"/series:2", L"/csv:" + csv, L"/chart:" + chart, L"/exit"}, .showCommand = std::nullopt});
    const auto exitCode = app.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(exitCode.has_value()) << "the program waits for someone";
    EXPECT_EQ(*exitCode, 1u);
    EXPECT_TRUE(IsPng(ReadFileBytes(chart))) << "no chart written";
    DeleteFileW(chart.c_str());
}

TEST(Series, AnUnwritableCsvIsReportedNamingThePathAndReasonAndTheChartIsWritten) {
    const std::wstring csv = L"Z:\\nonexistent-vitrolux-folder\\results.csv";
    const std::wstring chart = TemporaryCsvPath(L"vitrolux-unwritable-csv-box.png");
    DeleteFileW(chart.c_str());
    App app({.arguments = {L"/series:2", L"/csv:" + csv, L"/chart:" + chart}, .showCommand = std::nullopt});
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), L"Vitrolux")) != nullptr; },
                          std::chrono::seconds(60)));
    const auto texts = StaticTexts(box);
    ASSERT_EQ(texts.size(), 1u);
    const std::wstring named = L"Cannot write " + csv + L": ";
    EXPECT_EQ(texts[0].rfind(named, 0), 0u) << ToUtf8(texts[0]);
    EXPECT_GT(texts[0].size(), named.size()) << "no reason given";
    EXPECT_EQ(texts[0].find(L"\r\n"), std::wstring::npos) << "more than the CSV named: " << ToUtf8(texts[0]);
    EXPECT_TRUE(IsPng(ReadFileBytes(chart))) << "the chart was not written before the box";
    PressDialogButton(box, IDOK);
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The fades ran and are reported even though the file could not be written, and the memo keeps the reason.
    const std::wstring memo = WindowText(ResultsMemo(window));
    EXPECT_NE(memo.find(L"Series of 2 fades"), std::wstring::npos);
    EXPECT_NE(memo.find(texts[0] + L"\r\n"), std::wstring::npos) << ToUtf8(memo);
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
    DeleteFileW(chart.c_str());
}

// Windows asks to end the session during a series, then ends it and the process, without waiting for anything
// more: the series stops after the fade under way, and its files are written with the fades done before the
// program has handled WM_ENDSESSION. Windows lets a program a few seconds for each message.
TEST(Series, EndingTheSessionStopsTheSeriesAndWritesItsFilesBeforeTheProcessIsEnded) {
    const std::wstring csv = TemporaryCsvPath(L"vitrolux-session-end.csv");
    const std::wstring chart = TemporaryCsvPath(L"vitrolux-session-end.png");
    App app({.arguments = {L"/series:300", L"/csv:" + csv, L"/chart:" + chart}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return CaptionWithoutWaiting(window) == L"Vitrolux - Run 4 of 300"; },
                          std::chrono::seconds(60)));
    constexpr UINT kWindowsWait = 5000;
    DWORD_PTR mayEnd = FALSE;
    ASSERT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  static_cast<UINT>(Stretched(std::chrono::milliseconds(kWindowsWait)).count()), &mayEnd),
              0)
        << "no answer to WM_QUERYENDSESSION";
    EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(TRUE));
    DWORD_PTR ignored = 0;
    ASSERT_NE(SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  static_cast<UINT>(Stretched(std::chrono::milliseconds(kWindowsWait)).count()), &ignored),
              0)
        << "no answer to WM_ENDSESSION";
    const std::wstring memo = WindowText(ResultsMemo(window));
    app.Terminate();

    const auto rows = CsvRows(ReadFileBytes(csv));
    ASSERT_GE(rows.size(), 1u + 3u) << "the CSV is missing or lacks the fades done";
    const std::size_t fades = rows.size() - 1;
    EXPECT_LT(fades, 300u) << "the series did not stop";
    EXPECT_TRUE(IsPng(ReadFileBytes(chart))) << "no chart written";
    EXPECT_NE(memo.find(L"Series stopped after " + std::to_wstring(fades) +
                        L" of 300 fades: Windows is ending the session\r\n"),
              std::wstring::npos)
        << ToUtf8(memo);
    // Nothing of the write is left beside the files.
    for (const std::wstring& file : {csv, chart}) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((file + L"?*").c_str(), &found);
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << ToUtf8(found.cFileName);
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }
    DeleteFileW(csv.c_str());
    DeleteFileW(chart.c_str());
}

// A series run from the command line until its CSV is written: the memo, and the CSV's rows below the header.
// The wait lets a 300-fade series run to its end on a loaded machine, whose fades are slow, and a 1000-fade one on
// a slow machine.
struct FinishedSeries {
    std::wstring memo;
    std::vector<std::vector<std::string>> rows;
};

FinishedSeries RunUntilSaved(std::vector<std::wstring> arguments) {
    const std::wstring csv = TemporaryCsvPath(L"vitrolux-series-finished.csv");
    arguments.push_back(L"/csv:" + csv);
    App app({.arguments = arguments, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    FinishedSeries series;
    if (!window || !WaitUntil([&] { return GetFileAttributesW(csv.c_str()) != INVALID_FILE_ATTRIBUTES; },
                              std::chrono::seconds(420))) {
        ADD_FAILURE() << "no CSV written";
        return series;
    }
    series.memo = WindowText(ResultsMemo(window));
    series.rows = CsvRows(ReadFileBytes(csv));
    if (!series.rows.empty()) series.rows.erase(series.rows.begin());
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
    DeleteFileW(csv.c_str());
    return series;
}

std::vector<long long> FadeMicroseconds(const FinishedSeries& series, const std::string& state) {
    std::vector<long long> fades;
    for (const auto& row : series.rows) {
        if (row.at(4) == state) fades.push_back(Microseconds(row.at(5)));
    }
    return fades;
}

long long Median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The plain stand-in's switch changes nothing but the state it reports: the true off/on ratio is 1. At the 95 %
// level one such comparison in twenty claims a difference by chance, so a second runs when the first does; both
// claiming one (1 in 400 by chance) points at a fault, such as an order of blocks that favours one state.
// The fade times' comparison line, apart from the audio thread's after it.
std::wstring FadeComparisonLine(const std::wstring& memo) {
    const std::size_t at = memo.find(L"* Aero Glass off/on: ");
    if (at == std::wstring::npos) return {};
    return memo.substr(at, memo.find(L"\r\n", at) - at);
}

TEST(Series, AComparisonOfAStateWithItselfFindsNoDifference) {
    SystemDllReplacement standIn(WindowsPath(STANDIN_DWMAPI), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    std::wstring memo;
    std::wstring line;
    for (int attempt = 1; attempt <= 2 && line.find(L"no difference found") == std::wstring::npos; ++attempt) {
        const FinishedSeries series = RunUntilSaved({L"/series:20", L"/compare"});
        ASSERT_EQ(series.rows.size(), 40u) << "only the counted fades are saved, not the warm-up";
        EXPECT_EQ(FadeMicroseconds(series, "on").size(), 20u);
        memo = series.memo;
        line = FadeComparisonLine(memo);
        ASSERT_TRUE(line.find(L"was faster") != std::wstring::npos ||
                    line.find(L"no difference found") != std::wstring::npos)
            << ToUtf8(memo);
    }
    EXPECT_NE(line.find(L"no difference found"), std::wstring::npos) << ToUtf8(memo);
    EXPECT_NE(memo.find(L"after one warm-up fade"), std::wstring::npos) << ToUtf8(memo);
}

// Under the state it slows, each of these stand-ins makes every opacity assignment of the program wait 0.5 ms
// longer, about as long again as an assignment takes under Wine, so those fades are far slower: the truth is the other state
// faster, either way round.
struct SlowedStateCase {
    const char* name;
    const char* standIn;
    const char* slowed;
    const char* faster;
    const wchar_t* verdict;
};

void PrintTo(const SlowedStateCase& row, std::ostream* out) { *out << row.name; }

class SeriesWithASlowedState : public ::testing::TestWithParam<SlowedStateCase> {};

TEST_P(SeriesWithASlowedState, NamesTheOtherStateAsFaster) {
    const auto& row = GetParam();
    SystemDllReplacement standIn(WindowsPath(row.standIn), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const FinishedSeries series = RunUntilSaved({L"/series:20", L"/compare"});

    const long long slowed = Median(FadeMicroseconds(series, row.slowed));
    const long long faster = Median(FadeMicroseconds(series, row.faster));
    EXPECT_GT(slowed, faster + faster / 5) << "the stand-in did not slow \"" << row.slowed << "\"";
    EXPECT_NE(series.memo.find(row.verdict), std::wstring::npos) << ToUtf8(series.memo);
}

INSTANTIATE_TEST_SUITE_P(
    Compare, SeriesWithASlowedState,
    ::testing::Values(SlowedStateCase{"OnSlowed", STANDIN_DWMAPI_SLOW_ON, "on", "off", L"off was faster"},
                      SlowedStateCase{"OffSlowed", STANDIN_DWMAPI_SLOW_OFF, "off", "on", L"on was faster"}),
    [](const auto& info) { return std::string(info.param.name); });

// The system turns an opacity of the series' first (warm-up) fade down: the series stops there, the window is put
// back, the memo names the failed call, and the CSV is still written, with the fades done: none.
TEST(Series, AnErrorStopsTheSeriesWhichReportsAndSavesTheFadesDone) {
    SystemDllReplacement standIn(WindowsPath(STANDIN_DWMAPI_FAILING_ALPHA), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const FinishedSeries series = RunUntilSaved({L"/series:3"});

    EXPECT_TRUE(series.memo.find(L"Series stopped after 0 of 3 fades: SetLayeredWindowAttributes failed with error 87: "
                                 L"Invalid parameter.\r\n") != std::wstring::npos)
        << ToUtf8(series.memo);
    EXPECT_TRUE(series.rows.empty());
}

TEST(Series, AnErrorStopsTheSeriesWithExitCodeOneUnderExit) {
    SystemDllReplacement standIn(WindowsPath(STANDIN_DWMAPI_FAILING_ALPHA), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const std::wstring csv = TemporaryCsvPath(L"vitrolux-series-failed.csv");
    App app({.arguments = {L"/series:3", L"/csv:" + csv, L"/exit"}, .showCommand = std::nullopt});
    EXPECT_EQ(app.WaitForExit(std::chrono::seconds(60)), std::optional<DWORD>(1));
    const auto rows = CsvRows(ReadFileBytes(csv));
    ASSERT_EQ(rows.size(), 1u) << "no CSV, or fades in it";
    EXPECT_EQ(rows[0], ExpectedHeader());
    DeleteFileW(csv.c_str());
}

// How many fades a precision needs depends on the machine's noise and wander: under load, +/-5 % once took more than
// 1000. +/-10 % needs about a quarter as many, since the interval narrows as one over the root of the count; a plain
// series has no median interval, and so no stop, before 100 fades.
TEST(Series, WithinStopsASteadySeriesOnceItsMedianIsKnownAndSaysWhy) {
    AppDefaults settings({.version = L"win7", .dwmapiOverride = std::nullopt});
    const FinishedSeries series = RunUntilSaved({L"/series:1000", L"/within:10"});

    EXPECT_GE(series.rows.size(), 100u);
    EXPECT_LT(series.rows.size(), 1000u);
    EXPECT_EQ(series.rows.size() % 5, 0u) << "stopped inside a block";
    EXPECT_NE(series.memo.find(L" of 1000 fades: the result was known within +/-10 %\r\n"), std::wstring::npos)
        << ToUtf8(series.memo);
}

struct BadArgumentsCase {
    const char* name;
    const wchar_t* version;
    std::vector<std::wstring> arguments;
    std::vector<std::wstring> named;  // what the box must name
};

void PrintTo(const BadArgumentsCase& row, std::ostream* out) { *out << row.name; }

class SeriesBadArguments : public ::testing::TestWithParam<BadArgumentsCase> {};

TEST_P(SeriesBadArguments, RunNothingAndExitWithTwoUnderExit) {
    const auto& row = GetParam();
    AppDefaults settings({.version = row.version, .dwmapiOverride = std::nullopt});
    std::vector<std::wstring> arguments = row.arguments;
    arguments.push_back(L"/exit");
    App app({.arguments = arguments, .showCommand = std::nullopt});
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(2));
}

TEST_P(SeriesBadArguments, ShowOneBoxNamingTheArgumentThenStartAsUsual) {
    const auto& row = GetParam();
    AppDefaults settings({.version = row.version, .dwmapiOverride = std::nullopt});
    App app({.arguments = row.arguments, .showCommand = std::nullopt});
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app.ProcessId(), L"Vitrolux")) != nullptr; }));
    const auto texts = StaticTexts(box);
    ASSERT_EQ(texts.size(), 1u);
    for (const std::wstring& named : row.named) EXPECT_NE(texts[0].find(named), std::wstring::npos) << ToUtf8(texts[0]);
    EXPECT_NE(texts[0].find(L"\r\nUsage: Vitrolux.exe /series:N"), std::wstring::npos) << ToUtf8(texts[0]);
    PressDialogButton(box, IDOK);
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntilPainted(window));
    EXPECT_EQ(WindowText(ResultsMemo(window)).find(L"Series"), std::wstring::npos) << "a series ran";
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SeriesBadArguments,
    ::testing::Values(BadArgumentsCase{"TooFew", L"win7", {L"/series:1"}, {L"/series:1"}},
                      BadArgumentsCase{"TooMany", L"win7", {L"/series:1001"}, {L"/series:1001"}},
                      BadArgumentsCase{"NotANumber", L"win7", {L"/series:ten"}, {L"/series:ten"}},
                      BadArgumentsCase{"UnknownSwitch", L"win7", {L"/series:3", L"/fast"}, {L"/fast"}},
                      BadArgumentsCase{"TwoFaults", L"win7", {L"/series:3", L"/fast", L"/within:25"},
                                       {L"/fast", L"/within:25"}},
                      BadArgumentsCase{"CompareOnXp", L"winxp64", {L"/series:3", L"/compare"},
                                       {L"\"/compare\" cannot run here: Aero Glass cannot be switched"}},
                      BadArgumentsCase{"WithinTooWide", L"win7", {L"/series:3", L"/within:25"}, {L"/within:25"}},
                      BadArgumentsCase{"WithinWithComma", L"win7", {L"/series:3", L"/within:2,5"}, {L"/within:2,5"}},
                      BadArgumentsCase{"SeedWithoutCompare", L"win7", {L"/series:3", L"/seed:5"}, {L"/seed:5"}},
                      BadArgumentsCase{"BufferTooShort", L"win7", {L"/series:3", L"/buffer:31"}, {L"/buffer:31"}},
                      BadArgumentsCase{"BufferTooLong", L"win7", {L"/series:3", L"/buffer:4097"}, {L"/buffer:4097"}},
                      BadArgumentsCase{"RateNotOffered", L"win7", {L"/series:3", L"/rate:12345"}, {L"/rate:12345"}},
                      BadArgumentsCase{"AudioOnlyOff", L"win7", {L"/series:3", L"/audio:on"}, {L"/audio:on"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Posted messages are handled between the fades of a series. While it runs, clicks on "Run Test" and the switch, the
// main window's commands and the open chart's "Save as PNG..." start nothing: no dialog, nothing in the memo but the
// series' own report.
TEST(Series, ClicksAndCommandsPostedDuringASeriesStartNothing) {
    SystemDllReplacement standIn(WindowsPath(STANDIN_DWMAPI), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    App app({.arguments = {L"/series:2"}, .showCommand = std::nullopt});
    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    HWND memo = ResultsMemo(window);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(memo).find(L"Series of 2") != std::wstring::npos; },
                          std::chrono::seconds(60)));
    ASSERT_TRUE(WaitUntilPainted(window));
    PostMessageW(window, WM_SYSCOMMAND, 0x0130, 0);  // "Show Chart..."
    HWND chart = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (chart = FindTopLevel(app.ProcessId(), L"VitroluxChart")) && IsWindowVisible(chart); }));
    HWND aeroSwitch = nullptr;
    for (HWND button : Children(window, L"Button")) {
        if (WindowText(button).rfind(L"Turn Aero", 0) == 0) aeroSwitch = button;
    }
    ASSERT_NE(aeroSwitch, nullptr);
    const std::wstring memoBefore = WindowText(memo);

    PostMessageW(window, WM_SYSCOMMAND, 0x0100, 0);  // "Run Test Series..."
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialog(app.ProcessId(), L"Run Test Series")) != nullptr; }));
    SetWindowTextByMessage(GetDlgItem(dialog, IDC_SERIES_COUNT), L"4");
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return CaptionWithoutWaiting(window) == L"Vitrolux - Run 1 of 4"; }));
    ClickButton(RunTestButton(window));
    ClickButton(aeroSwitch);
    PostMessageW(window, WM_SYSCOMMAND, 0x0110, 0);  // "Save Results As..."
    PostMessageW(window, WM_SYSCOMMAND, 0x0120, 0);  // "Copy Results"
    PostMessageW(chart, WM_SYSCOMMAND, 0x0100, 0);   // "Save as PNG..."

    auto openDialogs = [&] {
        std::vector<std::wstring> captions;
        for (HWND top : TopLevelWindows(app.ProcessId())) {
            if (ClassName(top) == L"#32770" && IsWindowVisible(top)) captions.push_back(WindowText(top));
        }
        return captions;
    };
    std::wstring memoAfter;
    ASSERT_TRUE(WaitUntil(
        [&] { return (memoAfter = WindowText(memo)).size() > memoBefore.size() || !openDialogs().empty(); },
        std::chrono::seconds(60)));
    EXPECT_EQ(openDialogs(), std::vector<std::wstring>{}) << "a command started during the series";
    ASSERT_TRUE(WaitUntilPainted(window));
    memoAfter = WindowText(memo);
    ASSERT_EQ(memoAfter.rfind(memoBefore, 0), 0u);
    const std::wstring added = memoAfter.substr(memoBefore.size());
    const std::optional<std::wstring> withoutIdle = WithoutIdleAudioLine(added);
    ASSERT_TRUE(withoutIdle) << ToUtf8(added);
    EXPECT_EQ(withoutIdle->rfind(L"Fades counted after one warm-up fade\r\nSeries of 4 fades, Aero Glass ENABLED:\r\n", 0),
              0u)
        << ToUtf8(added);
    EXPECT_EQ(added.find(L"Aero turned"), std::wstring::npos) << ToUtf8(added);
    EXPECT_TRUE(FindResultBlocks(added).empty()) << ToUtf8(added);
    EXPECT_EQ(CaptionWithoutWaiting(window), L"Vitrolux");

    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
