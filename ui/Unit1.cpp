#include "ui/Unit1.h"

#include "composition/CompositionToggle.h"
#include "composition/StatusReport.h"
#include "composition/SystemComposition.h"
#include "platform/Error.h"
#include "platform/LibraryLoader.h"
#include "platform/OsVersion.h"
#include "platform/Widen.h"
#include "platform/win32/MessageDialog.h"
#include "timing/GlassCompositionProbe.h"
#include "timing/TransparencyTest.h"

TfrmMain* frmMain = nullptr;
std::wstring OSStatusText;

namespace {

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

// The timing test's view: the window through frmMain, the memo of the form whose handler runs.
class FadeTestOnMainWindow final : public timing::FadeTestWindow {
public:
    explicit FadeTestOnMainWindow(TfrmMain& form) : form_(form) {}

    bool ConfirmTest() override {
        return platform::MessageDlgOkCancel(form_.Handle(), composition::SystemComposition().OSMajorVersion(),
                                            std::wstring(timing::kConfirmationCaption),
                                            std::wstring(timing::kConfirmationMessage)) ==
               platform::TModalResult::mrOk;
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
};

}  // namespace

TfrmMain::TfrmMain() : TForm("TfrmMain") {}

std::function<void()> TfrmMain::FindHandler(std::string_view handlerName) {
    if (handlerName == "FormCreate") return [this] { FormCreate(); };
    if (handlerName == "btnRunTestClick") return [this] { btnRunTestClick(); };
    if (handlerName == "btnCloseClick") return [this] { btnCloseClick(); };
    if (handlerName == "btnSwitchAeroClick") return [this] { btnSwitchAeroClick(); };
    return nullptr;
}

void TfrmMain::Loaded() {
    btnRunTest = Bind<platform::TButton>(*this, "btnRunTest");
    btnClose = Bind<platform::TButton>(*this, "btnClose");
    lblDescription = Bind<platform::TLabel>(*this, "lblDescription");
    btnSwitchAero = Bind<platform::TButton>(*this, "btnSwitchAero");
    mmo1 = Bind<platform::TsMemo>(*this, "mmo1");
    lblDesc = Bind<platform::TLabel>(*this, "lblDesc");
    sWebLabel1 = Bind<platform::TsWebLabel>(*this, "sWebLabel1");
    sWebLabel2 = Bind<platform::TsWebLabel>(*this, "sWebLabel2");
}

void TfrmMain::FormCreate() {
    const composition::StatusReport report = composition::BuildStatusReport(composition::SystemComposition());
    OSStatusText = report.statusText;
    if (report.disableSwitch) btnSwitchAero->SetEnabled(false);
    mmo1->Clear();
    mmo1->Add(OSStatusText + L"\r\n");
}

void TfrmMain::btnRunTestClick() {
    FadeTestOnMainWindow window(*this);
    timing::RunTransparencyTest(
        window, {platform::SystemStopwatchTimebase(),
                [] {
                    return timing::GlassCompositionProbe(platform::SystemOsVersionSource(),
                                                         platform::SystemLibraryLoader());
                },
                platform::SystemLocalTimeSource(), platform::SystemRegionalSettings().Current()});
}

void TfrmMain::btnCloseClick() { Close(); }

void TfrmMain::btnSwitchAeroClick() {
    SwitchOnMainWindow view(*this);
    composition::ToggleComposition(composition::SystemComposition(), view);
}

