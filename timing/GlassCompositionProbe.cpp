/*
 * Answers false as soon as a step fails, and checks the version first, so that the library is not
 * even loaded where the platform or major version rules composition out.
 */
#include "timing/GlassCompositionProbe.h"

#include <cstdint>

namespace timing {
namespace {

constexpr std::uint32_t kWin32NtPlatform = 2;

}  // namespace

bool GlassCompositionProbe(platform::OsVersionSource& versions, platform::LibraryLoader& loader) {
    const auto version = versions.Query();
    if (!version || version->platformId != kWin32NtPlatform || version->major < 6) return false;

    const auto dwmapi = platform::SystemLibrary::Load(loader, L"dwmapi.dll");
    const auto isCompositionEnabled = dwmapi.Find<std::int32_t(std::int32_t*)>("DwmIsCompositionEnabled");
    if (!isCompositionEnabled) return false;

    std::int32_t enabled = 0;
    // 0 is the call's success code; after any other result `enabled` is not consulted.
    return isCompositionEnabled(&enabled) == 0 && enabled != 0;
}

}  // namespace timing
