#pragma once
#include <cstdint>

namespace platform {

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRateHertz = 0;  // 0 or 1 where the display knows only its hardware default
};

// The primary display's current mode; zeros when the system cannot say.
DisplayMode CurrentDisplayMode();

}  // namespace platform
