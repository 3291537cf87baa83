/*
 * Connects the main window's stored design, its system menu and its start-up to the program's
 * work. Loaded binds the controls and creates the series commands; from then on button clicks
 * reach the handlers found by name, and menu choices go through SystemMenuCommand to
 * SeriesCommands. Small view classes stand between the form and the composition switch or Run
 * Test, which thus know nothing of the form itself. A series asked for at start runs once the
 * application reports that it is shown, and may then end the program with an exit code.
 */
#include "ui/Unit1.h"

#include <cassert>
#include <functional>

#include "composition/CompositionToggle.h"
#include "composition/StatusReport.h"
#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/MessageDialog.h"
#include "platform/win32/SystemMenu.h"
#include "timing/RunTest.h"
#include "ui/MainWindowServices.h"
#include "ui/SeriesCommands.h"

TfrmMain* frmMain = nullptr;
std::wstring OSStatusText;

namespace {

// The low four bits are zero because Windows uses them itself in WM_SYSCOMMAND, and the values
// stay below 0xF000, where the system's own commands begin.
constexpr unsigned kRunTestSeries = 0x0100;
constexpr unsigned kSaveResultsAs = 0x0110;
constexpr unsigned kCopyResults = 0x0120;
constexpr unsigned kShowChart = 0x0130;

// Set by UseServices and read by the constructor. It is not owned: each form keeps a reference to
// the same object, which must outlive the form.
MainWindowServices* servicesForNewForms = nullptr;

MainWindowServices& ServicesGiven() {
    assert(servicesForNewForms != nullptr && "TfrmMain::UseServices is called before the form is created");
    return *servicesForNewForms;
}

// Throws for a missing control, so that a mismatch between design and code shows while the form
// loads and not as a null pointer in some later handler.
template <class T>
T* Bind(const platform::TForm& form, std::string_view name) {
    T* control = form.Control<T>(name);
    if (control == nullptr) {
        throw platform::Error(L"The form design has no control " + platform::Widen(name) + L".");
    }
    return control;
}

// The composition switch's view of the window.
class SwitchOnMainWindow final : public composition::SwitchView {
public:
    explicit SwitchOnMainWindow(TfrmMain& form) : form_(form) {}
    void SetSwitchCaption(std::wstring_view caption) override { form_.btnSwitchAero->SetCaption(caption); }
    void AddToMemo(std::wstring_view item) override { form_.mmo1->Add(item); }

private:
    TfrmMain& form_;
};

// The Run Test's view: the window through frmMain, the memo of the form whose handler runs.
class RunTestOnMainWindow final : public timing::RunTestWindow {
public:
    RunTestOnMainWindow(TfrmMain& form, const composition::CompositionService& composition)
        : form_(form), composition_(composition) {}

    bool ConfirmTest() override {
        const platform::TModalResult answer = platform::MessageDlgOkCancel(
            form_.Handle(), composition_.OSMajorVersion(), std::wstring(timing::kConfirmationCaption),
            std::wstring(timing::kConfirmationMessage));
        // A dialog whose loop ended because the program is quitting (the main window closed under it, a queued
        // Close click ran inside it) may still report its default button: that is no answer from the user.
        return answer == platform::TModalResult::mrOk && !form_.Application().Terminated();
    }
    void SetMaximized(bool maximized) override {
        frmMain->SetWindowState(maximized ? platform::TWindowState::wsMaximized : platform::TWindowState::wsNormal);
    }
    void SetAlphaBlendValue(std::uint8_t value) override { frmMain->SetAlphaBlendValue(value); }
    void AppendToMemo(std::wstring_view item) override { form_.mmo1->Add(item); }
    void ScrollMemoToCaret() override { form_.mmo1->SetSelLength(0); }
    void RefreshMemo() override { form_.mmo1->Refresh(); }

private:
    TfrmMain& form_;
    const composition::CompositionService& composition_;
};

}  // namespace

void TfrmMain::UseServices(MainWindowServices& services) { servicesForNewForms = &services; }

TfrmMain::TfrmMain() : TForm("TfrmMain"), services_(ServicesGiven()) {}

TfrmMain::~TfrmMain() = default;

// The names must match those in the form design. An unknown one gives an empty function, so a new
// handler needs its line here.
std::function<void()> TfrmMain::FindHandler(std::string_view handlerName) {
    if (handlerName == "FormCreate") return [this] { FormCreate(); };
    if (handlerName == "btnRunTestClick") return [this] { btnRunTestClick(); };
    if (handlerName == "btnCloseClick") return [this] { btnCloseClick(); };
    if (handlerName == "btnSwitchAeroClick") return [this] { btnSwitchAeroClick(); };
    return nullptr;
}

// The order matters: series_ must exist before UpdateSystemMenu and before the callbacks below can
// fire, as they all use it without a test. The controls come first because the series commands
// write to mmo1.
void TfrmMain::Loaded() {
    btnRunTest = Bind<platform::TButton>(*this, "btnRunTest");
    btnClose = Bind<platform::TButton>(*this, "btnClose");
    lblDescription = Bind<platform::TLabel>(*this, "lblDescription");
    btnSwitchAero = Bind<platform::TButton>(*this, "btnSwitchAero");
    mmo1 = Bind<platform::TsMemo>(*this, "mmo1");
    lblDesc = Bind<platform::TLabel>(*this, "lblDesc");
    sWebLabel1 = Bind<platform::TsWebLabel>(*this, "sWebLabel1");
    sWebLabel2 = Bind<platform::TsWebLabel>(*this, "sWebLabel2");

    series_ = std::make_unique<SeriesCommands>(*this, services_);
    platform::AppendSystemMenuCommands(Handle(), {{kRunTestSeries, L"Run Test Series..."},
                                                  {kSaveResultsAs, L"Save Results As..."},
                                                  {kCopyResults, L"Copy Results"},
                                                  {kShowChart, L"Show Chart..."}});
    OnSystemCommand = [this](unsigned command) { return SystemMenuCommand(command); };
    OnQueryEndSession = [this] { series_->SessionEnding(); };
    UpdateSystemMenu();
    if (services_.seriesAtStart) {
        Application().OnShown = [this] { RunSeriesAtStart(*services_.seriesAtStart); };
    }
}

// False means that the command is none of these four. After one that is, the menu is brought up to
// date, since a first series makes saving and the chart available.
bool TfrmMain::SystemMenuCommand(unsigned command) {
    switch (command) {
        case kRunTestSeries: series_->AskAndRun(); break;
        case kSaveResultsAs: series_->AskAndSave(); break;
        case kCopyResults: series_->Copy(); break;
        case kShowChart: series_->ShowChart(); break;
        default: return false;
    }
    UpdateSystemMenu();
    return true;
}

namespace {

// Why one file could not be written, a line of it; nothing when it was.
std::wstring WriteOrSayWhy(const std::function<void()>& write) {
    try {
        write();
        return {};
    } catch (const platform::Error& error) {
        return error.Message() + L"\r\n";
    }
}

}  // namespace

void TfrmMain::RunSeriesAtStart(const UnattendedSeries& series) {
    bool complete = false;
    std::wstring unwritten;
    try {
        // A false result does not end the work here: the files asked for are still written from
        // the fades that were kept.
        complete = series_->Run(series.plan);
        UpdateSystemMenu();
        // Each file on its own: a CSV that cannot be written must not cost the chart.
        if (series.csvPath) unwritten += WriteOrSayWhy([&] { series_->Save(*series.csvPath); });
        if (series.chartPath) unwritten += WriteOrSayWhy([&] { series_->SaveChart(*series.chartPath); });
    } catch (...) {
        // Whatever went wrong, the crash reporter's box says it; unattended, nobody would close that box: the exit
        // code tells instead.
        if (!series.exitWhenDone) throw;
        complete = false;
    }
    // One file that could not be written is enough to make the run incomplete, even if every fade
    // ran. The reasons go to the memo in both modes, but a box is shown only when the program
    // stays open.
    if (!unwritten.empty()) {
        complete = false;
        mmo1->Add(unwritten);
        if (!series.exitWhenDone) {
            // Each reason ends in "\r\n"; the last two characters are cut so that the box does not
            // end with an empty line.
            Application().ShowMessageBox(unwritten.substr(0, unwritten.size() - 2), MB_OK | MB_ICONERROR);
        }
    }
    // All fades run and both files written gives 0; the same run with an unwritable CSV gives 1.
    if (series.exitWhenDone) Application().Terminate(complete ? 0 : kIncompleteSeriesExitCode);
}

// Both commands need fades to work on. Copy Results is left alone, as it has the machine's facts
// to give even before the first series.
void TfrmMain::UpdateSystemMenu() {
    platform::EnableSystemMenuCommand(Handle(), kSaveResultsAs, series_->HasSeries());
    platform::EnableSystemMenuCommand(Handle(), kShowChart, series_->HasSeries());
}

// The switch is only ever disabled here, when the status report says so. The memo is emptied
// first, so the status line becomes its first entry.
void TfrmMain::FormCreate() {
    const composition::StatusReport report = composition::BuildStatusReport(services_.composition);
    OSStatusText = report.statusText;
    if (report.disableSwitch) btnSwitchAero->SetEnabled(false);
    mmo1->Clear();
    mmo1->Add(OSStatusText + L"\r\n");
}

void TfrmMain::btnRunTestClick() {
    // A click that reaches the window between two fades of a series, from a dialog's own loop say, starts nothing.
    if (series_->Running()) return;
    RunTestOnMainWindow window(*this, services_.composition);
    timing::RunTest(window, services_.runTest);
}

void TfrmMain::btnCloseClick() { Close(); }

// Refused during a series, because switching composition between two fades would change the
// conditions they are being measured under.
void TfrmMain::btnSwitchAeroClick() {
    if (series_->Running()) return;
    SwitchOnMainWindow view(*this);
    composition::ToggleComposition(services_.composition, view);
}

