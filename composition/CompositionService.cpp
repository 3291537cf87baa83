#include "composition/CompositionService.h"

namespace composition {

CompositionService::CompositionService(platform::OsVersionNumbers version, platform::DwmApi& dwm)
    : version_(version), dwm_(dwm) {}

bool CompositionService::DesktopCompositionOn() {
    if (version_.major < 6) return false;
    std::int32_t enabled = 0;
    return dwm_.DwmIsCompositionEnabled(&enabled) == 0 && enabled != 0;
}

std::int32_t CompositionService::DwmEnableComposition(std::uint32_t action) {
    return dwm_.DwmEnableComposition(action);
}

}  // namespace composition
