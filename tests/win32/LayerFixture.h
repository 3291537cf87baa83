#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Widen.h"
#include "platform/win32/Application.h"
#include "platform/win32/Form.h"

namespace layer_test {

// A form of the main window's class with handlers that only count their calls.
class CountingForm : public platform::TForm {
public:
    CountingForm() : TForm("TfrmMain") {}
    std::map<std::string, int> calls;
    // A handler of this name raises an error after counting its call.
    std::string failingHandler;

protected:
    std::function<void()> FindHandler(std::string_view name) override {
        return [this, key = std::string(name)] {
            ++calls[key];
            if (key == failingHandler) throw platform::Error(L"failure in " + platform::Widen(key));
        };
    }
};

// One application object for the test process, with the errors that reached its handling kept.
class LayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the main window from its real design (a resource of this test program too) and shows it.
    CountingForm& ShowMainWindow();
    // Lets the window handle what is waiting for it.
    static void Pump();

    std::unique_ptr<platform::TApplication> application_;
    CountingForm* form_ = nullptr;
    std::vector<std::wstring> errors_;
};

}  // namespace layer_test
