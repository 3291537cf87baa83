#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/win32/Button.h"
#include "platform/win32/Form.h"
#include "platform/win32/Label.h"
#include "platform/win32/Memo.h"
#include "platform/win32/WebLabel.h"

struct MainWindowServices;

// The main window. Its controls and the bindings of its handlers come from its stored design (Unit1.dfm).
class TfrmMain : public platform::TForm {
public:
    // Application.CreateForm builds the form without arguments, so the program gives the services first.
    static void UseServices(MainWindowServices& services);
    TfrmMain();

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
    MainWindowServices& services_;
};

extern TfrmMain* frmMain;
// The start-up status line; released when the program ends.
extern std::wstring OSStatusText;
