#pragma once
#include <cstdint>

namespace platform {

// The alpha of a layered window that hides nothing behind it; 0 shows only what is behind.
inline constexpr std::uint8_t kOpaqueAlpha = 255;

}  // namespace platform
