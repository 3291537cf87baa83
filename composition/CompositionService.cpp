/*
 * Answers composition questions from a version copied at construction and a DwmApi held by
 * reference, which must therefore outlive the service.
 */
#include "composition/CompositionService.h"

namespace composition {

CompositionService::CompositionService(platform::OsVersionNumbers version, platform::DwmApi& dwm)
    : version_(version), dwm_(dwm) {}

bool CompositionService::DesktopCompositionOn() {
    return version_.major >= 6 && dwm_.CompositionEnabled();
}

std::int32_t CompositionService::DwmEnableComposition(std::uint32_t action) {
    return dwm_.DwmEnableComposition(action);
}

}  // namespace composition
