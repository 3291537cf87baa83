#pragma once
#include "platform/AudioThread.h"
#include "doubles/FakeAudioWait.h"

// An audio thread that gets the conditions the test sets and runs its work on the test's own thread, all of it at
// Stop, through `wait`.
class FakeAudioThread final : public platform::AudioThread {
public:
    platform::AudioThreadConditions conditions;
    FakeAudioWait wait;
    int starts = 0;
    int stops = 0;

    platform::AudioThreadConditions Start(platform::AudioThreadWork& work) override {
        ++starts;
        work_ = &work;
        return conditions;
    }

    void Stop() override {
        ++stops;
        if (!work_) return;
        platform::AudioThreadWork* work = work_;
        work_ = nullptr;
        work->Run(wait);
    }

private:
    platform::AudioThreadWork* work_ = nullptr;
};
