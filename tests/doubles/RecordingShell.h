#pragma once
#include <string>
#include <vector>

#include "platform/Shell.h"

// A shell that only records what it was asked to open.
class RecordingShell final : public platform::Shell {
public:
    struct Call {
        void* owner;
        std::wstring address;
        int showCommand;
    };
    void Open(void* owner, const std::wstring& address, int showCommand) override {
        calls.push_back({owner, address, showCommand});
    }
    std::vector<Call> calls;
};
