// The composition report written at start-up and the composition switch, on the real exe under Wine's Windows
// versions: with Wine's own dwmapi.dll (whose DwmEnableComposition changes nothing), without it, and with test
// stand-ins that really switch composition or lack an export.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Harness.h"

namespace e2e {
namespace {

constexpr wchar_t kDesignCaption[] = L"Turn Aero off";
constexpr wchar_t kDesignMemoText[] = L"mmo1";
constexpr wchar_t kErrorBoxCaption[] = L"Vitrolux";

const std::wstring kFlippingStandIn = WindowsPath(STANDIN_DWMAPI);
const std::wstring kStandInWithoutEnable = WindowsPath(STANDIN_DWMAPI_NO_ENABLE);
const std::wstring kStandInWithoutQuery = WindowsPath(STANDIN_DWMAPI_NO_QUERY);
const std::wstring kStandInFaultingQuery = WindowsPath(STANDIN_DWMAPI_STARTUP_FAULT);

// What the memo holds after one item is added to a text that is empty or ends in a line break.
std::wstring Added(const std::wstring& item) { return item + L"\r\n"; }

// A running Vitrolux.exe whose main window shows, with the two controls these tests read.
class Program {
public:
    // Waits for the main window; an error box shown first is checked to carry `startupError` and dismissed.
    void Start(const std::optional<std::wstring>& startupError) {
        if (startupError) {
            ASSERT_NO_FATAL_FAILURE(DismissErrorBox(*startupError));
        }
        window_ = app_.WaitForMainWindow();
        ASSERT_NE(window_, nullptr) << "the main window did not show";
        EXPECT_EQ(FindDialog(app_.ProcessId(), kErrorBoxCaption), nullptr) << "an unexpected error box";
        const auto edits = Children(window_, L"Edit");
        ASSERT_EQ(edits.size(), 1u);
        memo_ = edits.front();
        switch_ = FindChild(window_, L"Button", kDesignCaption);
        ASSERT_NE(switch_, nullptr) << "no switch with the design caption";
    }

    void ClickSwitch() const { ClickButton(switch_); }

    // Waits until the switch and the memo read as expected, so that a failure shows what they read instead.
    void WaitForSwitchAndMemo(const std::wstring& caption, const std::wstring& memo) const {
        WaitUntil([&] { return Caption() == caption && Memo() == memo; });
    }

    // The program's error box: its text, its one button, its owner; pressing OK closes it and lets the
    // handler that raised it return.
    void DismissErrorBox(const std::wstring& message) const {
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(app_.ProcessId(), kErrorBoxCaption)) != nullptr; }))
            << "no error box";
        EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{message});
        EXPECT_EQ(VisibleButtonTexts(box), std::vector<std::wstring>{L"OK"});
        EXPECT_EQ(GetWindow(box, GW_OWNER), app_.MainWindow()) << "not owned by the main window";
        PressDialogButton(box, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK did not close the error box";
        // A message sent now is handled only once the program's thread is back in its main message loop.
        DWORD_PTR ignored = 0;
        const LRESULT answered = SendMessageTimeoutW(app_.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL,
                                                     static_cast<UINT>(Stretched(kDeadline).count()), &ignored);
        ASSERT_NE(answered, 0) << "the program does not answer after the error box";
    }

    std::wstring Caption() const { return WindowText(switch_); }
    std::wstring Memo() const { return WindowText(memo_); }
    bool SwitchEnabled() const { return IsWindowEnabled(switch_) != FALSE; }

    std::optional<DWORD> CloseAndWaitForExit() const {
        RequestClose(window_, CloseRequest::CloseButton);
        return app_.WaitForExit();
    }

private:
    App app_;
    HWND window_ = nullptr;
    HWND memo_ = nullptr;
    HWND switch_ = nullptr;
};

struct StartupCase {
    const wchar_t* version;
    const wchar_t* status;
    bool switchEnabled;
};

void PrintTo(const StartupCase& row, std::ostream* out) { *out << ToUtf8(row.version); }

class StartupReport : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupReport, FillsTheMemoAndSettlesTheSwitch) {
    const auto& row = GetParam();
    AppDefaults settings({.version = row.version, .dwmapiOverride = std::nullopt});
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.Start(std::nullopt));
    EXPECT_EQ(program.Memo(), Added(std::wstring(row.status) + L"\r\n"));
    EXPECT_EQ(program.SwitchEnabled(), row.switchEnabled);
}

// Wine 8 says 6.2 to win81 and win10 programs alike; only those have composition on.
INSTANTIATE_TEST_SUITE_P(
    WineVersion, StartupReport,
    ::testing::Values(StartupCase{L"winxp64", L"No AeroGlass for this OS!", true},
                      StartupCase{L"vista", L"Windows Vista AeroGlass is set OFF in Windows", false},
                      StartupCase{L"win7", L"Windows7 AeroGlass is set OFF in Windows", false},
                      StartupCase{L"win8", L"Windows8 AeroGlass is set OFF in Windows", false},
                      StartupCase{L"win10", L"Windows8 AeroGlass is set ON", true}),
    [](const auto& info) { return ToUtf8(info.param.version); });

struct Click {
    const wchar_t* caption;
    const wchar_t* report;
};

struct SwitchCase {
    const char* name;
    const wchar_t* version;
    const std::wstring* standIn;  // null: Wine's own dwmapi.dll
    const wchar_t* status;
    std::vector<Click> clicks;
};

void PrintTo(const SwitchCase& row, std::ostream* out) { *out << row.name; }

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, FollowsTheStateTheSystemReportsAfterEachRequest) {
    const auto& row = GetParam();
    std::optional<SystemDllReplacement> standIn;
    if (row.standIn) standIn.emplace(*row.standIn, L"dwmapi.dll");
    AppDefaults::Settings wine{.version = row.version, .dwmapiOverride = std::nullopt};
    if (row.standIn) wine.dwmapiOverride = L"native";
    AppDefaults settings(wine);
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.Start(std::nullopt));
    std::wstring memo = Added(std::wstring(row.status) + L"\r\n");
    ASSERT_EQ(program.Memo(), memo);
    ASSERT_TRUE(program.SwitchEnabled());

    for (size_t i = 0; i < row.clicks.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        memo += Added(row.clicks[i].report);
        program.ClickSwitch();
        program.WaitForSwitchAndMemo(row.clicks[i].caption, memo);
        ASSERT_EQ(program.Caption(), row.clicks[i].caption);
        ASSERT_EQ(program.Memo(), memo);
    }
    EXPECT_TRUE(program.SwitchEnabled());
    EXPECT_EQ(program.CloseAndWaitForExit(), std::optional<DWORD>(0));
}

constexpr wchar_t kWindows8Report[] = L"Aero effects cannot be turned off in Windows8, Aero is ON\r\n";

INSTANTIATE_TEST_SUITE_P(
    Dwmapi, Switch,
    ::testing::Values(
        SwitchCase{"Win10WineKeepsItOn",
                   L"win10",
                   nullptr,
                   L"Windows8 AeroGlass is set ON",
                   {{L"Turn Aero OFF", kWindows8Report}, {L"Turn Aero OFF", kWindows8Report}}},
        // Below version 6 the switch always requests on; Wine's library accepts and changes nothing.
        SwitchCase{"WinXpRequestsOnAndFindsItOff",
                   L"winxp64",
                   nullptr,
                   L"No AeroGlass for this OS!",
                   {{L"Turn Aero ON", L"Aero turned OFF\r\n"}, {L"Turn Aero ON", L"Aero turned OFF\r\n"}}},
        SwitchCase{"Win7StandInObeys",
                   L"win7",
                   &kFlippingStandIn,
                   L"Windows7 AeroGlass is set ON",
                   {{L"Turn Aero ON", L"Aero turned OFF\r\n"}, {L"Turn Aero OFF", L"Aero turned ON\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    const wchar_t* version;
    const std::wstring* standIn;  // null: no library at all
    std::optional<std::wstring> startupError;
    const wchar_t* memo;  // after start-up
    std::wstring clickError;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class BrokenDwmapi : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BrokenDwmapi, ShowsTheErrorAndGoesOnUnchanged) {
    const auto& row = GetParam();
    std::optional<SystemDllReplacement> standIn;
    if (row.standIn) standIn.emplace(*row.standIn, L"dwmapi.dll");
    AppDefaults settings({.version = row.version, .dwmapiOverride = row.standIn ? L"native" : L""});
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.Start(row.startupError));
    ASSERT_EQ(program.Memo(), row.memo);
    ASSERT_EQ(program.Caption(), kDesignCaption);
    ASSERT_TRUE(program.SwitchEnabled()) << "a click would not reach the handler";

    program.ClickSwitch();
    ASSERT_NO_FATAL_FAILURE(program.DismissErrorBox(row.clickError));
    EXPECT_EQ(program.Caption(), kDesignCaption);
    EXPECT_EQ(program.Memo(), row.memo);
    EXPECT_EQ(program.CloseAndWaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Library, BrokenDwmapi,
    ::testing::Values(
        FaultCase{"Win7Disabled", L"win7", nullptr, L"Cannot load dwmapi.dll to call DwmIsCompositionEnabled.",
                  kDesignMemoText, L"Cannot load dwmapi.dll to call DwmIsCompositionEnabled."},
        FaultCase{"WinXpDisabled", L"winxp64", nullptr, std::nullopt, L"No AeroGlass for this OS!\r\n\r\n",
                  L"Cannot load dwmapi.dll to call DwmEnableComposition."},
        FaultCase{"Win7WithoutQuery", L"win7", &kStandInWithoutQuery,
                  L"dwmapi.dll has no export DwmIsCompositionEnabled.", kDesignMemoText,
                  L"dwmapi.dll has no export DwmIsCompositionEnabled."},
        FaultCase{"Win7WithoutEnable", L"win7", &kStandInWithoutEnable, std::nullopt,
                  L"Windows7 AeroGlass is set ON\r\n\r\n", L"dwmapi.dll has no export DwmEnableComposition."},
        // An access violation inside the library is reported as its failure, and the program goes on.
        FaultCase{"Win7QueryFaults", L"win7", &kStandInFaultingQuery,
                  L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005.", kDesignMemoText,
                  L"DwmIsCompositionEnabled in dwmapi.dll failed with the fault C0000005."}),
    [](const auto& info) { return std::string(info.param.name); });

// A dwmapi.dll beside the exe, copied there and removed again.
class PlantedBesideExe {
public:
    explicit PlantedBesideExe(const std::wstring& source) {
        const std::wstring exe = VitroluxPath();
        path_ = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"dwmapi.dll";
        planted_ = CopyFileW(source.c_str(), path_.c_str(), FALSE) != FALSE;
    }
    ~PlantedBesideExe() {
        if (planted_) DeleteFileW(path_.c_str());
    }
    PlantedBesideExe(const PlantedBesideExe&) = delete;
    PlantedBesideExe& operator=(const PlantedBesideExe&) = delete;
    bool Planted() const { return planted_; }

private:
    std::wstring path_;
    bool planted_ = false;
};

// Native first, so that a load by name would take the planted stand-in from the exe's directory: its click
// would then find composition switched off, where Wine's library keeps it on.
TEST(PlantedDwmapi, IsNeverLoaded) {
    PlantedBesideExe planted(kFlippingStandIn);
    ASSERT_TRUE(planted.Planted());
    AppDefaults settings({.version = L"win10", .dwmapiOverride = L"native,builtin"});
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.Start(std::nullopt));
    const std::wstring memo = Added(L"Windows8 AeroGlass is set ON\r\n") + Added(kWindows8Report);
    program.ClickSwitch();
    program.WaitForSwitchAndMemo(L"Turn Aero OFF", memo);
    EXPECT_EQ(program.Caption(), L"Turn Aero OFF");
    EXPECT_EQ(program.Memo(), memo);
}

}  // namespace
}  // namespace e2e
