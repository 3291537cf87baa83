#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/AudioThread.h"
#include "doubles/FakeCounterClock.h"

// A wait on a counter that only it moves. Wait number i (from 0) comes late[i] ticks after the time it was asked
// for, on time once the list has run out; wait number stopAt is the stop, which comes stopAfter ticks after the
// wait began, whatever it asked for.
class FakeAudioWait final : public platform::AudioWait {
public:
    std::int64_t now = 0;
    std::vector<std::int64_t> late;
    std::size_t stopAt = 0;
    std::int64_t stopAfter = 0;

    // What each wait asked for, in ticks.
    std::vector<std::int64_t> asked;

    // Makes `clock` read this wait's counter.
    void Drive(FakeCounterClock& clock) {
        clock.readCounter = [this] { return now; };
    }

    bool Wait(std::int64_t ticks) override {
        const std::size_t index = asked.size();
        asked.push_back(ticks);
        if (index == stopAt) {
            now += stopAfter;
            return false;
        }
        now += ticks + (index < late.size() ? late[index] : 0);
        return true;
    }
};
