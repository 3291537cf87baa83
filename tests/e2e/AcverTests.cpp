// "/acver" in any letter case shows the skins pack's version box once, before the main window exists. Any other
// word is then named in the command line's own box.
#include <gtest/gtest.h>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

// One launch of the program and the boxes it must bring up. The test takes a row through up to
// three stages, version box, unknown-word box and main window, and each stage closes its box
// before it waits for the next.
struct AcverCase {
    const char* name;
    std::vector<std::wstring> arguments;
    bool showsBox;
    std::wstring unknown = {};  // the word the command line's box names after it
};

// GoogleTest calls this to show the row in a failure message. The quotes keep a trailing space
// visible, as in "/acver ".
void PrintTo(const AcverCase& row, std::ostream* out) {
    *out << (row.arguments.empty() ? "no arguments" : "");
    for (const auto& argument : row.arguments) *out << "\"" << ToUtf8(argument) << "\" ";
}

class Acver : public ::testing::TestWithParam<AcverCase> {};

TEST_P(Acver, ShowsTheVersionBoxOnlyForTheExactSwitch) {
    const auto& row = GetParam();
    App app({.arguments = row.arguments, .showCommand = std::nullopt});

    HWND box = nullptr;
    // Ends at whichever comes first, a dialog or the visible main window, so a null box afterwards
    // means that the program went straight to its main window.
    ASSERT_TRUE(WaitUntil([&] {
        box = FindDialog(app.ProcessId(), L"Vitrolux");
        return box || (app.MainWindow() && IsWindowVisible(app.MainWindow()));
    }));

    if (row.showsBox) {
        ASSERT_NE(box, nullptr) << "the main window opened without the box";
        EXPECT_EQ(app.MainWindow(), nullptr) << "the main window exists before the box is closed";
        EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{L"AlphaControls v8.15"});
        EXPECT_EQ(VisibleButtonTexts(box), std::vector<std::wstring>{L"OK"});
        // The box of the window library is owned by its hidden window, made for it and never shown.
        HWND application = FindTopLevel(app.ProcessId(), L"TApplication");
        ASSERT_NE(application, nullptr);
        EXPECT_EQ(GetWindow(box, GW_OWNER), application);
        EXPECT_FALSE(IsWindowVisible(application));
        PressDialogButton(box, IDOK);
        // Both boxes have the same title, so the next search could find this one again if it were
        // still closing.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the box";
        ASSERT_TRUE(WaitUntil([&] {
            box = FindDialog(app.ProcessId(), L"Vitrolux");
            return box || (app.MainWindow() && IsWindowVisible(app.MainWindow()));
        }));
    }
    // The box here comes from the first wait when there was no version box, as for "acver", and
    // otherwise from the wait after OK, as for "file.txt" before "/acver".
    if (!row.unknown.empty()) {
        ASSERT_NE(box, nullptr) << "the word not understood was not named";
        const std::vector<std::wstring> texts = StaticTexts(box);
        ASSERT_EQ(texts.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so the text after the
        // first line is left open.
        EXPECT_EQ(texts[0].rfind(L"Unknown parameter \"" + row.unknown + L"\"\r\n", 0), 0u) << ToUtf8(texts[0]);
        PressDialogButton(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the box";
        ASSERT_TRUE(WaitUntil([&] {
            box = FindDialog(app.ProcessId(), L"Vitrolux");
            return box || (app.MainWindow() && IsWindowVisible(app.MainWindow()));
        }));
    }
    // The last wait that ran set this. For "/acver" given twice, a second version box would be
    // caught here.
    EXPECT_EQ(box, nullptr) << "a version box after the main window or a second one";
    EXPECT_NE(app.WaitForMainWindow(), nullptr);
}

// The name field labels each test because GoogleTest does not accept slashes or spaces in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Acver,
    ::testing::Values(AcverCase{"LowerCase", {L"/acver"}, true}, AcverCase{"UpperCase", {L"/ACVER"}, true},
                      AcverCase{"MixedCase", {L"/AcVeR"}, true}, AcverCase{"Twice", {L"/acver", L"/ACVER"}, true},
                      AcverCase{"AfterOtherArgument", {L"file.txt", L"/acver"}, true, L"file.txt"},
                      AcverCase{"WithoutSlash", {L"acver"}, false, L"acver"},
                      AcverCase{"WithDash", {L"-acver"}, false, L"-acver"},
                      AcverCase{"WithSuffix", {L"/acverx"}, false, L"/acverx"},
                      AcverCase{"WithTrailingSpace", {L"/acver "}, false, L"/acver "}, AcverCase{"None", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
