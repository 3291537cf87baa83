/*
 * Rules systems out by version before any library is loaded, so dwmapi.dll is tried only for
 * platform id 2 with major version 6 or later.
 */
#include "composition/GlassCompositionProbe.h"

#include <cstdint>

#include "platform/DwmApi.h"

namespace composition {
namespace {

constexpr std::uint32_t kWin32NtPlatform = 2;

}  // namespace

bool GlassCompositionProbe(platform::OsVersionSource& versions, platform::LibraryLoader& loader) {
    const auto version = versions.Query();
    if (!version || version->platformId != kWin32NtPlatform || version->major < 6) return false;
    return platform::DwmCompositionEnabledNow(loader);
}

}  // namespace composition
