#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "timing/SeriesRun.h"

// Records every call into the shared event log and keeps the state a real window would end in. onEvent
// sees each event as it happens, so a test can change the system at a chosen moment or throw from there.
// The stopAtCheck-th call of PumpMessagesAndCheckStop and WaitAndCheckStop, counted together, asks to stop.
class RecordingSeriesWindow final : public timing::SeriesWindow {
public:
    explicit RecordingSeriesWindow(std::vector<std::string>& log) : log_(log) {}

    std::function<void(const std::string&)> onEvent;
    int stopAtCheck = 0;
    bool sessionEnding = false;  // the stop is Windows ending the session

    bool maximized = false;
    int alpha = 255;

    void SetMaximized(bool value) override {
        Record(value ? "maximized" : "normal");
        maximized = value;
    }

    void SetAlphaBlendValue(std::uint8_t value) override {
        Record("alpha " + std::to_string(value));
        alpha = value;
    }

    void ShowProgress(int done, int total) override {
        Record("progress " + std::to_string(done) + "/" + std::to_string(total));
    }

    void EndProgress() override { Record("end progress"); }

    bool PumpMessagesAndCheckStop() override {
        Record("pump");
        return ++checks_ == stopAtCheck;
    }

    bool WaitAndCheckStop(int milliseconds) override {
        Record("wait " + std::to_string(milliseconds));
        return ++checks_ == stopAtCheck;
    }

    void Wait(int milliseconds) override { Record("pause " + std::to_string(milliseconds)); }
    bool SessionEnding() const override { return sessionEnding; }

private:
    void Record(const std::string& event) {
        log_.push_back(event);
        if (onEvent) onEvent(event);
    }

    std::vector<std::string>& log_;
    int checks_ = 0;
};
