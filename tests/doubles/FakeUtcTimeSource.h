#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/UtcTimeSource.h"

// Hands out the given moments in order, then 0, recording each read in the shared event log if given one.
class FakeUtcTimeSource final : public platform::UtcTimeSource {
public:
    explicit FakeUtcTimeSource(std::vector<std::string>* log = nullptr) : log_(log) {}

    std::deque<std::int64_t> moments;

    std::int64_t NowMilliseconds() override {
        if (log_) log_->push_back("utc");
        if (moments.empty()) return 0;
        const std::int64_t moment = moments.front();
        moments.pop_front();
        return moment;
    }

private:
    std::vector<std::string>* log_;
};
