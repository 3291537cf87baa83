#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "timing/RunTest.h"

// Records every call into the shared event log and keeps the state a real window would end in. A call
// whose event equals failingEvent throws std::runtime_error carrying that event, each time it happens.
class RecordingRunTestWindow final : public timing::RunTestWindow {
public:
    explicit RecordingRunTestWindow(std::vector<std::string>& log) : log_(log) {}

    bool confirmAnswer = true;
    std::string failingEvent;

    bool maximized = false;
    int alpha = 255;
    std::vector<std::wstring> memoItems;

    bool ConfirmTest() override {
        Record("confirm");
        return confirmAnswer;
    }

    void SetMaximized(bool value) override {
        Record(value ? "maximized" : "normal");
        maximized = value;
    }

    void SetAlphaBlendValue(std::uint8_t value) override {
        Record("alpha " + std::to_string(value));
        alpha = value;
    }

    void AppendToMemo(std::wstring_view item) override {
        Record("append");
        memoItems.emplace_back(item);
    }

    void ScrollMemoToCaret() override { Record("scroll"); }
    void RefreshMemo() override { Record("refresh"); }

private:
    void Record(const std::string& event) {
        log_.push_back(event);
        if (event == failingEvent) throw std::runtime_error(event);
    }

    std::vector<std::string>& log_;
};
