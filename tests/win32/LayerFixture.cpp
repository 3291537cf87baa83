/*
 * Gives each test its own application object, shows the main window on request and collects as
 * text the errors that reach the application.
 */
#include "LayerFixture.h"

#include "platform/Error.h"

namespace layer_test {

void LayerTest::SetUp() {
    application_ = std::make_unique<platform::TApplication>();
    application_->Initialize();
    application_->OnException = [this](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const platform::Error& e) {
            errors_.push_back(e.Message());
        } catch (...) {
            errors_.push_back(L"?");
        }
    };
}

void LayerTest::TearDown() {
    // The application goes before the last pump, so that messages left over from its windows do
    // not reach the next test.
    application_.reset();
    Pump();
}

CountingForm& LayerTest::ShowMainWindow() {
    application_->MainFormOnTaskBar = true;
    application_->CreateForm(form_);
    form_->ShowFirstTime(SW_SHOWNORMAL);
    Pump();
    return *form_;
}

void LayerTest::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace layer_test
