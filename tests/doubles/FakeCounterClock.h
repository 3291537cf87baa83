#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/CounterClock.h"

// Answers with the readings it is given, in order (none left: 0), and writes each counter read into a shared event
// log so a test can see what happened between two reads.
class FakeCounterClock final : public platform::CounterClock {
public:
    explicit FakeCounterClock(std::vector<std::string>* log = nullptr) : log_(log) {}

    bool highResolution = true;
    std::int64_t frequency = 10'000'000;
    std::deque<std::int64_t> counterReadings;
    // When set, the counter reads this instead: a clock that a test moves on as things happen.
    std::function<std::int64_t()> readCounter;
    std::deque<std::uint32_t> tickCountReadings;
    int frequencyQueries = 0;
    int counterReads = 0;

    bool QueryPerformanceFrequency(std::int64_t& value) override {
        ++frequencyQueries;
        if (highResolution) value = frequency;
        return highResolution;
    }

    std::int64_t QueryPerformanceCounter() override {
        ++counterReads;
        Record("counter");
        return readCounter ? readCounter() : Next(counterReadings);
    }

    std::uint32_t GetTickCount() override {
        Record("tick count");
        return Next(tickCountReadings);
    }

private:
    template <typename T>
    static T Next(std::deque<T>& readings) {
        if (readings.empty()) return T{};
        const T value = readings.front();
        readings.pop_front();
        return value;
    }

    void Record(const char* event) {
        if (log_) log_->push_back(event);
    }

    std::vector<std::string>* log_;
};
