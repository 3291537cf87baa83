#pragma once
#include <optional>

#include "platform/OsVersion.h"

// A version query whose answer the test sets; nullopt stands for a failing GetVersionExW.
class FakeOsVersionSource final : public platform::OsVersionSource {
public:
    std::optional<platform::OsVersionInfo> answer;
    int queries = 0;

    std::optional<platform::OsVersionInfo> Query() override {
        ++queries;
        return answer;
    }
};
