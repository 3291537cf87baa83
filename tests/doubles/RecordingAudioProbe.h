#pragma once
#include <string>
#include <vector>

#include "timing/AudioProbe.h"

// Records each start and stop into the shared event log, and answers each stop with the next window's figures: the
// k-th stop's periods are 100 + k, so a test can tell which window a fade got.
class RecordingAudioProbe final : public timing::AudioProbe {
public:
    explicit RecordingAudioProbe(std::vector<std::string>& log) : log_(log) {}

    platform::AudioThreadConditions conditions{platform::AudioThreadPriority::ProAudioTask, true, false};
    int running = 0;

    void Start(timing::AudioBufferSetting setting) override {
        log_.push_back("audio start " + std::to_string(setting.Samples()));
        setting_ = setting;
        ++running;
    }

    timing::AudioProbeResult Stop() override {
        log_.push_back("audio stop");
        --running;
        ++stops_;
        timing::AudioWindowFigures figures;
        figures.setting = setting_;
        figures.periods = 100 + stops_;
        figures.missedPeriods = stops_ % 3;
        figures.worstLatenessMicroseconds = 1000 * stops_;
        figures.percentile99LatenessMicroseconds = 500 + stops_;
        return {conditions, figures};
    }

private:
    std::vector<std::string>& log_;
    timing::AudioBufferSetting setting_;
    int stops_ = 0;
};
