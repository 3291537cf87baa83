#pragma once
#include <cstdint>

#include "platform/DwmApi.h"
#include "platform/OsVersion.h"

namespace composition {

// The system's version numbers, read once at start-up, and its desktop composition as the start-up
// report and the composition switch see it.
class CompositionService {
public:
    CompositionService(platform::OsVersionNumbers version, platform::DwmApi& dwm);

    std::int32_t OSMajorVersion() const { return version_.major; }
    std::int32_t OSMinorVersion() const { return version_.minor; }

    // Asks the system afresh at every call. Below major version 6 dwmapi.dll is never touched; a failing
    // query, and any success code other than S_OK, count as off.
    bool DesktopCompositionOn();
    std::int32_t DwmEnableComposition(std::uint32_t action);

private:
    platform::OsVersionNumbers version_;
    platform::DwmApi& dwm_;
};

}  // namespace composition
