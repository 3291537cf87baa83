#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/LocalTimeSource.h"

// Hands out the given moments in order, recording each read in the shared event log.
class FakeLocalTimeSource final : public platform::LocalTimeSource {
public:
    explicit FakeLocalTimeSource(std::vector<std::string>& log) : log_(log) {}

    std::deque<platform::LocalDateTime> moments;

    platform::LocalDateTime Now() override {
        log_.push_back("local time");
        if (moments.empty()) return {};
        const platform::LocalDateTime moment = moments.front();
        moments.pop_front();
        return moment;
    }

private:
    std::vector<std::string>& log_;
};
