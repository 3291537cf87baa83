#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win32/Button.h"
#include "platform/win32/Form.h"
#include "platform/win32/Label.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

class SeriesCommands;
struct MainWindowServices;
struct UnattendedSeries;

// The main window. Its controls and the bindings of its handlers come from its stored design (Unit1.dfm); the
// series commands sit in its system menu.
class TfrmMain : public platform::TForm {
public:
    // Application.CreateForm builds the form without arguments, so the program gives the services first.
    static void UseServices(MainWindowServices& services);
    TfrmMain();
    ~TfrmMain() override;

    platform::TButton* btnRunTest = nullptr;
    platform::TButton* btnClose = nullptr;
    platform::TLabel* lblDescription = nullptr;
    platform::TButton* btnSwitchAero = nullptr;
    platform::TsMemo* mmo1 = nullptr;
    platform::TLabel* lblDesc = nullptr;
    platform::TsWebLabel* sWebLabel1 = nullptr;
    platform::TsWebLabel* sWebLabel2 = nullptr;

    void btnRunTestClick();
    void btnCloseClick();
    void btnSwitchAeroClick();
    void FormCreate();

protected:
    void Loaded() override;
    std::function<void()> FindHandler(std::string_view handlerName) override;

private:
    bool SystemMenuCommand(unsigned command);
    void UpdateSystemMenu();
    void RunSeriesAtStart(const UnattendedSeries& series);

    MainWindowServices& services_;
    std::unique_ptr<SeriesCommands> series_;
};

extern TfrmMain* frmMain;
// The start-up status line; released when the program ends.
extern std::wstring OSStatusText;
