// Whatever the command line holds, the program starts, opens its window and closes with exit code 0; only a
// parameter that is exactly "/acver" in some letter case brings up the version box, and every other word is named
// in a box with the usage before the window opens. With "/exit" among the words nobody would close that box: the
// program ends at once with exit code 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// CreateProcess takes at most 32,767 characters with the program's quoted path: this leaves room for it.
constexpr size_t kLongArgumentLength = 32000;
constexpr size_t kManyArguments = 2000;

// Starts like the switch, so that a comparison of the first characters only would take it for one.
std::wstring LongArgument() {
    std::wstring argument = L"/acver";
    argument.resize(kLongArgumentLength, L'x');
    return argument;
}

std::vector<std::wstring> ManyArguments(const std::wstring& last = {}) {
    std::vector<std::wstring> arguments;
    for (size_t i = 1; i <= kManyArguments; ++i) arguments.push_back(L"/acver" + std::to_wstring(i));
    if (!last.empty()) arguments.push_back(last);
    return arguments;
}

std::wstring Unknown(const std::wstring& shown) { return L"Unknown parameter \"" + shown + L"\""; }

struct CommandLineCase {
    const char* name;
    std::vector<std::wstring> arguments;  // each quoted, so that the program gets it back unchanged
    std::wstring unquotedTail;            // as it stands on the command line
    bool showsAcverBox;
    std::vector<std::wstring> named = {};  // the lines the box of words not understood must hold
};

void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, StartsAndClosesNormallyWithTheBoxOnlyForTheExactSwitch) {
    const auto& row = GetParam();
    App app({.arguments = row.arguments, .showCommand = std::nullopt}, row.unquotedTail);

    HWND box = nullptr;
    const auto boxOrWindow = [&] {
        box = FindDialog(app.ProcessId(), L"Vitrolux");
        return box || (app.MainWindow() && IsWindowVisible(app.MainWindow()));
    };
    ASSERT_TRUE(WaitUntil(boxOrWindow)) << "neither a box nor the main window; exit code "
                                        << app.WaitForExit(std::chrono::milliseconds(0)).value_or(STILL_ACTIVE);
    if (row.showsAcverBox) {
        ASSERT_NE(box, nullptr) << "the main window opened without the version box";
        EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{L"AlphaControls v8.15"});
        PressDialogButton(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the box";
        ASSERT_TRUE(WaitUntil(boxOrWindow));
    }
    if (!row.named.empty()) {
        ASSERT_NE(box, nullptr) << "the main window opened without naming the words it did not understand";
        const std::vector<std::wstring> texts = StaticTexts(box);
        ASSERT_EQ(texts.size(), 1u);
        for (const std::wstring& line : row.named) {
            EXPECT_NE(texts[0].find(line + L"\r\n"), std::wstring::npos) << ToUtf8(line) << " in " << ToUtf8(texts[0]);
        }
        EXPECT_NE(texts[0].find(L"\r\nUsage: Vitrolux.exe /series:N"), std::wstring::npos) << ToUtf8(texts[0]);
        PressDialogButton(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the box";
        ASSERT_TRUE(WaitUntil(boxOrWindow));
    }
    ASSERT_EQ(box, nullptr) << "an unexpected box: " << ToUtf8(WindowText(box)) << " "
                            << (StaticTexts(box).empty() ? "" : ToUtf8(StaticTexts(box).front()));

    HWND window = app.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), L"Vitrolux");
    RequestClose(window, CloseRequest::CloseButton);
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        CommandLineCase{"EmptyArgument", {L""}, L"", false},
        CommandLineCase{"OnlyBlanks", {}, L"  \t  ", false},
        CommandLineCase{"LongArgument", {LongArgument()}, L"", false, {Unknown(LongArgument().substr(0, 100) + L"...")}},
        CommandLineCase{"ManyArguments", ManyArguments(), L"", false,
                        {Unknown(L"/acver1"), Unknown(L"/acver10"), L"... and 1990 more"}},
        CommandLineCase{"ManyArgumentsThenTheSwitch", ManyArguments(L"/ACVER"), L"", true,
                        {Unknown(L"/acver1"), L"... and 1990 more"}},
        CommandLineCase{"AccentedLetter", {L"/\u00E1cver"}, L"", false, {Unknown(L"/\u00E1cver")}},
        CommandLineCase{"LookalikeLetters", {L"/\u0430\u0441v\u0435r", L"/\u0391CVER", L"\uFF0F\uFF41\uFF43\uFF56\uFF45\uFF52"},
                        L"", false,
                        {Unknown(L"/\u0430\u0441v\u0435r"), Unknown(L"/\u0391CVER"), Unknown(L"\uFF0F\uFF41\uFF43\uFF56\uFF45\uFF52")}},
        CommandLineCase{"Cjk", {L"/\u96FB\u8166", L"\u30C6\u30B9\u30C8"}, L"", false,
                        {Unknown(L"/\u96FB\u8166"), Unknown(L"\u30C6\u30B9\u30C8")}},
        CommandLineCase{"EmojiSurrogatePair", {L"/acver\U0001F600", L"\U0001F600"}, L"", false,
                        {Unknown(L"/acver\U0001F600"), Unknown(L"\U0001F600")}},
        CommandLineCase{"LoneSurrogate", {L"/acver\xD83D"}, L"", false, {Unknown(L"/acver\xD83D")}},
        CommandLineCase{"QuotedTrailingBlanks", {L"/acver   "}, L"", false, {Unknown(L"/acver   ")}},
        CommandLineCase{"QuotedTrailingTab", {L"/acver\t"}, L"", false, {Unknown(L"/acver\t")}},
        CommandLineCase{"QuotedLeadingBlank", {L" /acver"}, L"", false, {Unknown(L" /acver")}},
        CommandLineCase{"NulLikeCharacters",
                        {L"/acver\u2400", L"/acver\uFEFF", L"\uFEFF/acver", L"/acver\u00A0", L"/acver\u200B",
                         L"/acver\x01"},
                        L"",
                        false,
                        {Unknown(L"/acver\u2400"), Unknown(L"/acver\uFEFF"), Unknown(L"\uFEFF/acver"),
                         Unknown(L"/acver\u00A0"), Unknown(L"/acver\u200B"), Unknown(L"/acver\x01")}},
        // Nothing understood, the misspelt series switch and exit among it.
        CommandLineCase{"NoSwitchUnderstood", {L"/serie:50", L"/exitt"}, L"", false,
                        {Unknown(L"/serie:50"), Unknown(L"/exitt")}},
        // Blanks outside quotes only separate parameters, and a quote left open runs to the end.
        CommandLineCase{"UnquotedTrailingTabAndBlanks", {}, L" /acver\t  ", true},
        CommandLineCase{"UnclosedQuote", {}, L" \"/AcVer", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A script that misspells the series switch must not wait for ever on a box nobody closes.
TEST(CommandLineWithExit, WordsNotUnderstoodEndTheProgramAtOnceWithExitCodeTwo) {
    for (const std::vector<std::wstring>& arguments :
         {std::vector<std::wstring>{L"/serie:50", L"/exit"}, std::vector<std::wstring>{L"/acver5", L"/EXIT"}}) {
        App app({.arguments = arguments, .showCommand = std::nullopt});
        EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(2)) << ToUtf8(arguments.front());
    }
}

}  // namespace
}  // namespace e2e
