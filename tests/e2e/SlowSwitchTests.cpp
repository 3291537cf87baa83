// Comparisons on stand-ins for dwmapi.dll that behave more like a real desktop than the one whose switch is free:
// the switch takes time, as Windows 7 redrawing the whole desktop does, and may slow the fade after it. The program
// then runs blocks of more than one fade, and a count that is no multiple of a unit's leaves a short last unit.
// Every comparison must still end by itself, save every fade and give the verdict that the stand-in's truth calls
// for.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"
#include "tests/e2e/ResultsCsvFile.h"
#include "tests/e2e/RunTestDriver.h"

namespace e2e {
namespace {

// At the 95 % level a comparison whose truth is "no difference" claims one by chance one time in twenty, whatever
// the program does right. Such a case runs again after a claim, up to this many times, and fails only when every
// run claimed one: by chance 1 in 8000, while a fault that tilts the comparison (a disturbed first fade counted
// for one state, an order that favours one) makes nearly every run claim one and is still caught.
constexpr int kRunsOfANoDifferenceCase = 3;

std::wstring TemporaryCsvPath() {
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    const std::wstring path = std::wstring(directory) + L"vitrolux-slow-switch.csv";
    DeleteFileW(path.c_str());
    return path;
}

// The stand-in reads its amounts from the environment that Vitrolux.exe inherits from the test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, std::optional<int> value) : name_(name) {
        if (value) SetEnvironmentVariableW(name_, std::to_wstring(*value).c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(name_, nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const wchar_t* name_;
};

enum class Truth { NoDifference, OffFaster };

struct SlowSwitchCase {
    const char* name;
    const char* standIn;
    std::optional<int> switchMilliseconds;  // in place of the stand-in's 0.3 s
    std::optional<int> blockLength;         // given as /block:L; none: the program chooses
    int fadesPerState;
    bool exitWhenDone;  // with /exit the memo is gone with the program: the exit code and the CSV are checked
    Truth truth;
};

void PrintTo(const SlowSwitchCase& row, std::ostream* out) { *out << row.name; }

std::vector<std::wstring> Arguments(const SlowSwitchCase& row, const std::wstring& csv) {
    std::vector<std::wstring> arguments = {L"/series:" + std::to_wstring(row.fadesPerState), L"/compare"};
    if (row.blockLength) arguments.push_back(L"/block:" + std::to_wstring(*row.blockLength));
    arguments.push_back(L"/csv:" + csv);
    if (row.exitWhenDone) arguments.push_back(L"/exit");
    return arguments;
}

struct FinishedComparison {
    std::vector<std::vector<std::string>> rows;  // the header first
    std::wstring memo;                           // empty under /exit
};

// Generous: a 0.7 s switch, 2 * 122 fades of up to 0.3 s, a loaded machine.
constexpr std::chrono::seconds kComparisonDeadline{300};

// A box of the program's (a fault it reports, say) ends the wait at once, with its text.
bool BoxShown(const App& app) {
    HWND box = FindDialog(app.ProcessId(), L"Vitrolux");
    if (!box) return false;
    std::string texts;
    for (const std::wstring& text : StaticTexts(box)) texts += ToUtf8(text) + "\n";
    ADD_FAILURE() << "the program showed a box: " << texts;
    return true;
}

FinishedComparison RunComparison(const SlowSwitchCase& row) {
    FinishedComparison finished;
    const std::wstring csv = TemporaryCsvPath();
    App app({.arguments = Arguments(row, csv), .showCommand = std::nullopt});
    if (row.exitWhenDone) {
        const bool ended = WaitUntil(
            [&] { return app.WaitForExit(std::chrono::milliseconds(0)).has_value() || BoxShown(app); },
            kComparisonDeadline, std::chrono::milliseconds(200));
        EXPECT_TRUE(ended) << "still running";
        EXPECT_EQ(app.WaitForExit(std::chrono::milliseconds(0)), std::optional<DWORD>(0));
    } else {
        // A command line the program turns down shows its box before the main window.
        WaitUntil([&] { return IsWindowVisible(app.MainWindow()) || BoxShown(app); });
        HWND window = IsWindowVisible(app.MainWindow()) ? app.MainWindow() : nullptr;
        bool saved = false;
        if (!window || !WaitUntil(
                           [&] {
                               saved = GetFileAttributesW(csv.c_str()) != INVALID_FILE_ATTRIBUTES;
                               return saved || BoxShown(app);
                           },
                           kComparisonDeadline, std::chrono::milliseconds(200)) ||
            !saved) {
            ADD_FAILURE() << "no CSV written";
            return finished;
        }
        finished.memo = WindowText(ResultsMemo(window));
        RequestClose(window, CloseRequest::CloseButton);
        EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
    }
    finished.rows = CsvRows(ReadFileBytes(csv));
    DeleteFileW(csv.c_str());
    return finished;
}

// Every fade saved, each with the block length it ran in, in units of that length, the last one short when the
// count leaves one; a switch this slow is followed by a settling fade each time, saved and not counted. Returns the
// block length, 0 when the rows do not give one.
int CheckRows(const SlowSwitchCase& row, const std::vector<std::vector<std::string>>& rows) {
    const auto counted = std::ranges::count_if(
        rows, [](const auto& fields) { return fields.size() == kCsvColumns && fields[kCountedColumn] == "1"; });
    if (counted != 2 * row.fadesPerState) {
        ADD_FAILURE() << counted << " counted rows: not every fade was saved";
        return 0;
    }
    const auto& header = rows.front();
    EXPECT_EQ(header.size(), kCsvColumns);
    if (header.size() != kCsvColumns) return 0;
    EXPECT_EQ(header[kUnitColumn], "unit");
    EXPECT_EQ(header[kUnitColumn + 1], "seed");
    EXPECT_EQ(header[kFirstAfterSwitchColumn], "first_after_switch");
    EXPECT_EQ(header[kBlockLengthColumn], "block_length");
    EXPECT_EQ(header[kCountedColumn], "counted");
    const std::string length = rows[1].at(kBlockLengthColumn);
    const int blockLength = length.size() == 1 && length[0] >= '1' && length[0] <= '5' ? length[0] - '0' : 0;
    EXPECT_NE(blockLength, 0) << "block_length " << length;
    if (row.blockLength) {
        EXPECT_EQ(blockLength, *row.blockLength);
    }
    std::set<std::string> units;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE("fade " + std::to_string(i));
        EXPECT_EQ(rows[i].size(), kCsvColumns);
        if (rows[i].size() != kCsvColumns) continue;
        EXPECT_EQ(rows[i][kBlockLengthColumn], length);
        const std::string& first = rows[i][kFirstAfterSwitchColumn];
        EXPECT_TRUE(first == "0" || first == "1") << first;
        // The fade right after a switch is the settling one, and only it goes uncounted.
        EXPECT_EQ(rows[i][kCountedColumn], first == "1" ? "0" : "1");
        // Composition is switched only when the next fade asks the other state.
        if (i > 1 && rows[i][kCompositionColumn] == rows[i - 1][kCompositionColumn]) {
            EXPECT_EQ(first, "0");
        }
        if (i == 1 || rows[i][kUnitColumn] != rows[i - 1][kUnitColumn]) {
            EXPECT_TRUE(units.insert(rows[i][kUnitColumn]).second) << "unit " << rows[i][kUnitColumn] << " split";
        }
    }
    if (blockLength != 0) {
        const int perUnit = 2 * blockLength;
        EXPECT_EQ(std::ssize(units), (row.fadesPerState + perUnit - 1) / perUnit);
    }
    return blockLength;
}

struct ComparisonLine {
    double ratio = 0;
    double lower = 0;
    double upper = 0;
    std::wstring verdict;
};

std::optional<ComparisonLine> ComparisonIn(const std::wstring& memo) {
    static const std::wregex kLine(
        LR"(\* Aero Glass off/on: fades with Aero Glass off took ([0-9.]+) times as long \(95 % interval )"
        LR"(([0-9.]+) to ([0-9.]+)\): (no difference found|off was faster|on was faster))");
    std::wsmatch match;
    if (!std::regex_search(memo, match, kLine)) return std::nullopt;
    return ComparisonLine{std::stod(match[1].str()), std::stod(match[2].str()), std::stod(match[3].str()),
                          match[4].str()};
}

const wchar_t* VerdictText(Truth truth) {
    return truth == Truth::NoDifference ? L"no difference found" : L"off was faster";
}

class SlowSwitchComparison : public ::testing::TestWithParam<SlowSwitchCase> {};

TEST_P(SlowSwitchComparison, EndsSavesEveryFadeAndGivesTheTrueVerdict) {
    const auto& row = GetParam();
    SystemDllReplacement standIn(WindowsPath(row.standIn), L"dwmapi.dll");
    AppDefaults settings({.version = L"win7", .dwmapiOverride = L"native"});
    const ScopedEnvironment switchTime(L"VITROLUX_SWITCH_MS", row.switchMilliseconds);
    const int runs = row.truth == Truth::NoDifference && !row.exitWhenDone ? kRunsOfANoDifferenceCase : 1;
    std::optional<ComparisonLine> line;
    for (int run = 1; run <= runs && (!line || line->verdict != VerdictText(row.truth)); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const FinishedComparison finished = RunComparison(row);
        if (finished.rows.empty()) {
            ADD_FAILURE() << "no fade saved";
            return;
        }
        const int blockLength = CheckRows(row, finished.rows);
        if (row.exitWhenDone || ::testing::Test::HasFatalFailure()) return;
        // However long a switch, the default 20 a state keep blocks of one: 10 units, where blocks of two would
        // leave 5 and a t quantile on 4 degrees of freedom.
        if (!row.blockLength) {
            EXPECT_EQ(blockLength, 1);
        }
        const std::wstring blocks = L"blocks of " + std::to_wstring(blockLength) + L" fade";
        EXPECT_NE(finished.memo.find(blocks), std::wstring::npos) << ToUtf8(finished.memo);
        line = ComparisonIn(finished.memo);
        ASSERT_TRUE(line) << "no interval or no verdict:\n" << ToUtf8(finished.memo);
        EXPECT_LE(line->lower, line->ratio);
        EXPECT_LE(line->ratio, line->upper);
    }
    if (line) {
        EXPECT_EQ(line->verdict, VerdictText(row.truth)) << "in the last of up to " << runs << " runs";
    }
}

// The stand-ins' switch takes 0.3 s unless a case says otherwise; where /block:L fixes the block length a short
// switch keeps the run short. Counts: 20, the default, at lengths 1 to 3, and the least that give the 3 units of an
// interval at 4 and 5 (24, 30); others leave a short last unit (10, 14, 18 with blocks of 2 leave 2 fades a state,
// 20 with 3 leaves 2, 10, 18 and 26 with 4 leave 2, 12 and 32 with 5 leave 2, in blocks of one fade, which is left
// out). Under /exit the memo goes with the program, so there the exit code and the saved fades are checked; among
// those cases are 10 with 4 and 12 with 5, whose 2 units are too few for an interval. Each case takes
// half a minute or so under Wine, the one of 122 fades three minutes.
constexpr bool kMemo = false;
constexpr bool kExit = true;
const SlowSwitchCase kCases[] = {
    {"Disturbed1", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 1, 20, kMemo, Truth::NoDifference},
    {"Disturbed2", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 2, 20, kMemo, Truth::NoDifference},
    {"Disturbed3", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 3, 20, kMemo, Truth::NoDifference},
    {"Disturbed4Of24", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 4, 24, kMemo, Truth::NoDifference},
    {"Disturbed5Of30", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 5, 30, kMemo, Truth::NoDifference},
    {"Disturbed2Of14", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 2, 14, kMemo, Truth::NoDifference},
    {"Disturbed5Of32", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 5, 32, kMemo, Truth::NoDifference},
    {"Undisturbed2Of18", STANDIN_DWMAPI_SLOW_SWITCH, std::nullopt, 2, 18, kMemo, Truth::NoDifference},
    {"Undisturbed4Of26", STANDIN_DWMAPI_SLOW_SWITCH, std::nullopt, 4, 26, kMemo, Truth::NoDifference},
    // Only a switch into on disturbs the fade after it: unless that fade is kept out, on looks slower.
    {"DisturbedIntoOn1", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED_INTO_ON, std::nullopt, 1, 20, kMemo,
     Truth::NoDifference},
    {"DisturbedIntoOn3", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED_INTO_ON, std::nullopt, 3, 20, kMemo,
     Truth::NoDifference},
    // On 40 % slower, beside the disturbance after every switch.
    {"OnSlowed1", STANDIN_DWMAPI_SLOW_SWITCH_SLOW_ON, std::nullopt, 1, 20, kMemo, Truth::OffFaster},
    {"OnSlowed4Of24", STANDIN_DWMAPI_SLOW_SWITCH_SLOW_ON, std::nullopt, 4, 24, kMemo, Truth::OffFaster},
    {"Disturbed2Of10", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 2, 10, kExit, Truth::NoDifference},
    {"Disturbed3Of20", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 3, 20, kExit, Truth::NoDifference},
    {"Disturbed4Of10", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 4, 10, kExit, Truth::NoDifference},
    {"Disturbed4Of18", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 4, 18, kExit, Truth::NoDifference},
    {"Disturbed5Of12", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, std::nullopt, 5, 12, kExit, Truth::NoDifference},
    // The program chooses the block length from the switch it measures: a desktop's second.
    {"ChosenForOneSecond", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, 1000, std::nullopt, 20, kMemo,
     Truth::NoDifference},
    // 0.7 s, as on the desktop where the program once crashed: whatever length it chooses from 2 to 5, 122 fades a
    // state leave a short last unit of one-fade blocks, which its first fades left out once left nothing to take a
    // median of.
    {"ChosenWithAShortLastUnit", STANDIN_DWMAPI_SLOW_SWITCH_DISTURBED, 700, std::nullopt, 122, kExit,
     Truth::NoDifference},
};

INSTANTIATE_TEST_SUITE_P(Compare, SlowSwitchComparison, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
